/*
 * Creates interface objects and sets their rectangles through anchors, offsets, pivot and size.
 */
#include "platform/ui/UIElement.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

RectTransform& CreateElement(const std::string& name, RectTransform* parent)
{
    GameObject& go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go.SetLayer(Layers::UI);
    return RectTransform::Of(go);
}

void Stretch(RectTransform& rect, Vec4 margins)
{
    rect.SetAnchors(Vec2{0.f}, Vec2{1.f});
    rect.SetOffsetMin({margins.x, margins.y});
    // These offsets run inwards from the parent's upper-right corner, hence the signs: a right
    // margin of 10 becomes -10.
    rect.SetOffsetMax({-margins.z, -margins.w});
}

void PlaceAt(RectTransform& rect, Vec2 anchor, Vec2 position, Vec2 size)
{
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    // With both anchors on one point, the size delta is the full size.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

}  // namespace engine::ui
