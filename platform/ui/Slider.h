#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (and a handle) that the
// slider sizes from the value. The countdown bar is one, drained by a tween of its value.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged{"Slider.onValueChanged"};
    // Stretched from the start of its parent to the value; a Filled image there gets its
    // fillAmount set instead.
    Ref<RectTransform> fillRect;
    // Placed at the value along its parent.
    Ref<RectTransform> handleRect;

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing a limit keeps the value inside (raising onValueChanged if it moves).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);

    float value() const { return value_; }
    // Clamped to the limits and rounded when whole numbers; raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    // Sizes the fill and places the handle for the current value.
    void UpdateVisuals();

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& /*e*/) override {}

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screenPoint);
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }

    Direction direction_ = Direction::LeftToRight;
    float min_ = 0.f;
    float max_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
};

}  // namespace engine::ui
