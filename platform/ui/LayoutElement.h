#pragma once
// Overrides what layout groups and size fitters take as an element's size, or leaves it out.
#include "platform/scene/Component.h"

namespace engine::ui {

class RectTransform;
enum class Axis;

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    // Negative: not set.
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
};

class LayoutUtility {
public:
    // The size an element asks for along an axis: a LayoutElement's preferred size, else what a
    // layout group on it needs for its children, else its text's size, else its sprite's native
    // size, else nothing (0). Groups that do not control a child's size use its current size.
    static float PreferredSize(RectTransform& rect, Axis axis);
    // Whether layout groups place this element (active, and not ignoring layout).
    static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace engine::ui
