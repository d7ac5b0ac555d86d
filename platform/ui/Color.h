#pragma once
// Colours are linear RGBA in 0..1, multiplied component-wise when tints and fades stack.
#include "platform/core/MathUtil.h"

namespace engine::ui {

using Color = Vec4;

namespace colors {
inline constexpr Color White{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Clear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color Gray{0.5f, 0.5f, 0.5f, 1.f};
}  // namespace colors

inline Color WithAlpha(Color c, float alpha)
{
    c.a = alpha;
    return c;
}

}  // namespace engine::ui
