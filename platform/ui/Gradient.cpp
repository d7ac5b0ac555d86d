/*
 * Spreads two colours over four corners, each shared by one edge's pair.
 */
#include "platform/ui/Gradient.h"

namespace engine::ui {

std::array<Color, 4> Gradient::CornerColors() const
{
    if (direction == Direction::Vertical) return {color2, color1, color1, color2};
    return {color1, color1, color2, color2};
}

}  // namespace engine::ui
