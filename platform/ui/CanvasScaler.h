#pragma once
// How a canvas maps its reference units to screen pixels. Screens are laid out once for a
// reference resolution (1080 x 1920, say); on another screen everything scales by one factor,
// chosen between fitting the width and fitting the height.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // MatchWidthOrHeight blends by matchWidthOrHeight; Expand scales so the whole reference
    // fits (the canvas is never smaller than it either way); Shrink so the canvas never exceeds it.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    // ConstantPixelSize: pixels per reference unit.
    float scaleFactor = 1.f;
    // ScaleWithScreenSize: the layout's design resolution and the blend between matching its
    // width (0) and its height (1), taken in log space so halves and doubles balance.
    Vec2 referenceResolution{1080.f, 1920.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;

    // Pixels per reference unit on a screen of this size.
    float ScaleFor(Vec2 screenSize) const;
};

}  // namespace engine::ui
