/*
 * Turns a screen size into pixels per reference unit, using 1 where the inputs are not positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFor(Vec2 screen) const
{
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    // Keeps the divisions and logarithms below defined.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    const float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Ratios 2 and 0.5 have logs 1 and -1, so a match of 0.5 gives a factor of 1, not the plain
    // average 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
