#pragma once
// The triangles of one interface item in screen pixels, worked out on the CPU: pictures
// whole, nine-sliced, tiled or filled (linear and radial), text as distance-field glyph quads,
// and particles as soft dots. Colours carry the item's tint and its two-colour gradient.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/DrawList.h"

namespace engine::gl {

class FontLibrary;
class GlyphAtlas;

struct UiVertex {
    Vec2 position;  // screen pixels, origin lower-left
    Vec2 uv;
    Vec4 color;
};

// Three vertices per triangle, appended to `out`.
void ImageTriangles(const ui::DrawItem& item, std::vector<UiVertex>& out);
// Returns the atlas the glyphs' uvs refer to; none when no font could be read.
GlyphAtlas* TextTriangles(const ui::DrawItem& item, FontLibrary& fonts, std::vector<UiVertex>& out);
void ParticleTriangles(const ui::DrawItem& item, std::vector<UiVertex>& out);

}  // namespace engine::gl
