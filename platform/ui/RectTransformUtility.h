#pragma once
// Screen-space helpers for a screen-overlay canvas, where world space is screen pixels.
#include "platform/core/MathUtil.h"

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the element's local space (relative to its pivot, in its own units).
    // False when the element is squashed flat and no point of it lies under the screen point.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screenPoint, Vec2& localPoint);
    // The screen point as a world position on the element's plane.
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vec2 screenPoint, Vec3& worldPoint);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vec2 screenPoint);
    // Where a world position of an overlay element shows on screen.
    static Vec2 WorldToScreenPoint(const Vec3& worldPoint) { return {worldPoint.x, worldPoint.y}; }
};

}  // namespace engine::ui
