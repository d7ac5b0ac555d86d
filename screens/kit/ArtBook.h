#pragma once
// Where the kit's paintings are kept: each is filed with the texture cache under
// "UI/Kit/<name>" on first use and painted, at twice the reference size, when its pixels are
// first wanted (and again should the renderer need them back). `draw` is kept for that, so it
// must own what it captures.
#include <functional>
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/VectorPicture.h"

namespace Screens::Kit::ArtBook {

inline constexpr float kPixelsPerUnit = 2.f;  // pixels of a painting per reference unit

struct Painting {
    engine::TextureRef texture;
    engine::ui::Sprite sprite;
};

struct Canvas {
    engine::Vec2 units;     // size at the reference
    float drawingUnits;     // how many drawing units the width spans (100 for icons on a grid)
    engine::Vec4 border{};  // nine-slice borders in reference units: left, bottom, right, top
};

// The painting filed under `name`, filed now if it is the first ask.
const Painting& Paint(const std::string& name, const Canvas& canvas, const std::function<void(engine::ui::VectorPicture&)>& draw);
// Hands every painting made so far to the texture cache again.
void RefileAll();

}  // namespace Screens::Kit::ArtBook
