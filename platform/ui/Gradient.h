#pragma once
// A two-colour gradient over the graphic on the same object: the renderer shades the corners
// with these colours (multiplied by the graphic's own colour).
#include <array>

#include "platform/scene/Component.h"
#include "platform/ui/Color.h"

namespace engine::ui {

class Gradient : public Component {
public:
    enum class Direction { Vertical, Horizontal };

    Direction direction = Direction::Vertical;
    // Vertical: color1 at the top, color2 at the bottom. Horizontal: color1 left, color2 right.
    Color color1 = colors::White;
    Color color2 = colors::White;

    void SetColors(Color first, Color second)
    {
        color1 = first;
        color2 = second;
    }
    // Corner colours in the order lower-left, upper-left, upper-right, lower-right.
    std::array<Color, 4> CornerColors() const;
};

}  // namespace engine::ui
