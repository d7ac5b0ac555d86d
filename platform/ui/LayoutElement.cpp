/*
 * Answers the two questions layout asks of an element: how large it wants to be and whether it is
 * placed at all. Sources are tried in a fixed order and the first enabled one that applies
 * decides; an explicit size therefore overrides content.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

float LayoutUtility::PreferredSize(RectTransform& rect, Axis axis)
{
    const bool horizontal = axis == Axis::Horizontal;
    if (auto* e = rect.GetComponent<LayoutElement>(); e && e->enabled()) {
        const float v = horizontal ? e->preferredWidth : e->preferredHeight;
        // Each axis is decided separately: 0 is a real answer, while a negative value falls
        // through to the content.
        if (v >= 0.f) return v;
    }
    if (auto* group = rect.GetComponent<LayoutGroup>(); group && group->enabled()) return group->PreferredSize(axis);
    if (auto* text = rect.GetComponent<Text>(); text && text->enabled())
        return horizontal ? text->preferredWidth() : text->preferredHeight();
    if (auto* image = rect.GetComponent<Image>(); image && image->enabled() && image->sprite.size.x > 0.f) {
        const float ppu = image->sprite.pixelsPerUnit > 0.f ? image->sprite.pixelsPerUnit : 100.f;
        return image->sprite.size[horizontal ? 0 : 1] * (100.f / ppu);
    }
    // Nothing asks for a size: a group that sizes it shares out the room instead.
    return 0.f;
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect)
{
    // Inactive objects and disabled rectangles take no room.
    if (!rect.gameObject().activeInHierarchy() || !rect.enabled()) return false;
    auto* e = rect.GetComponent<LayoutElement>();
    return !(e && e->enabled() && e->ignoreLayout);
}

}  // namespace engine::ui
