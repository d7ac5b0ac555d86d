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
    // Glyphs: how far the letter's edge moves outwards, in distance-field units (outlines).
    float edge = 0.f;
    // Pictures: only the picture's shape counts, painted in the vertex colour (shadows).
    bool shapeOnly = false;
};

// Three vertices per triangle, appended to `out`.
void ImageTriangles(const ui::DrawItem& item, std::vector<UiVertex>& out);
// Returns the atlas the glyphs' uvs refer to; none when no font could be read. A shadow comes
// first, then the outline, then the letters, so every letter sits on every outline.
GlyphAtlas* TextTriangles(const ui::DrawItem& item, FontLibrary& fonts, std::vector<UiVertex>& out);
void ParticleTriangles(const ui::DrawItem& item, std::vector<UiVertex>& out);

}  // namespace engine::gl
