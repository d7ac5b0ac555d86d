#pragma once
// A scrolling list: dragging moves the content inside the view port, kept within it (clamped,
// or stretching and springing back when elastic), coasting on after release when inertia is on.
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // The moving part (usually a child of the view port) and the window onto it (this
    // element when not set). Either may be switched at run time, as tabs do.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Raised with the normalized position whenever the content moves.
    UIEvent<Vec2> onValueChanged{"ScrollRect.onValueChanged"};

    // 0..1 per axis: x 0 shows the left end, y 1 shows the top.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2{0.f}; }
    bool isDragging() const { return dragging_; }

    // In the view port's local space; the content's bounds grow to the view port's size when
    // smaller, around the content's pivot.
    Rect ViewBounds();
    Rect ContentBounds();

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    RectTransform& View();
    // How far the content, moved by delta, must shift back to sit inside the view.
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalized(float value, int axis);
    void NotifyIfMoved();

    bool dragging_ = false;
    Vec2 pointerStartLocal_{0.f};
    Vec2 contentStart_{0.f};
    Vec2 velocity_{0.f};
    Vec2 previousPosition_{0.f};
    Vec2 notifiedPosition_{-1.f};
};

}  // namespace engine::ui
