#pragma once
// What the event system tells interface components about the pointer. A component takes part
// by implementing the handler for the events it cares about; the event system finds it by
// climbing from the element under the pointer to its parents.
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"

namespace engine::ui {

struct PointerEventData {
    Vec2 position{0.f};  // screen pixels, origin lower-left
    Vec2 delta{0.f};     // since the last frame
    Vec2 pressPosition{0.f};
    int button = 0;
    Ref<GameObject> pointerEnter;     // under the pointer now
    Ref<GameObject> rawPointerPress;  // what the press hit
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> pointerDrag;      // the object that takes drags from this press
    bool dragging = false;
    bool eligibleForClick = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// A press and a release over the same object, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

// Drags start once the pointer has moved past the drag threshold; a drag taken by another
// object than the pressed one cancels the press (a list scrolls instead of its button clicking).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // At the press, before any drag: stop inertia and the like.
    virtual void OnInitializePotentialDrag(PointerEventData& /*e*/) {}
    virtual void OnBeginDrag(PointerEventData& e) = 0;
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
