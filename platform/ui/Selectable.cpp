/*
 * Keeps a control's pointer and interactable flags and reduces them to one of four states, shown
 * as a tint. Pointer events, enabling and SetInteractable apply the state at once, while Update
 * compares the state last shown with the present one to catch changes from outside.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Selectable::Awake()
{
    RectTransform::Of(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    // Remembers that a target was once there, so ApplyState does not put another graphic in place
    // of one that later goes null.
    targetFound_ = static_cast<bool>(targetGraphic);
}

void Selectable::SetInteractable(bool value)
{
    interactable_ = value;
    ApplyState();
}

bool Selectable::IsInteractable() const
{
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Selectable::State Selectable::currentState() const
{
    // The order settles overlaps: disabled hides a press and a press hides the highlight. A press
    // whose pointer has moved off shows Normal until the pointer returns.
    if (!IsInteractable()) return State::Disabled;
    if (isPressed()) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState()
{
    const State state = currentState();
    shown_ = state;
    shownOnce_ = true;
    // A picture added after the control still becomes its target.
    if (!targetGraphic && !targetFound_) {
        targetGraphic = GetComponent<Graphic>();
        targetFound_ = static_cast<bool>(targetGraphic);
    }
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color tint = colors.normal;
    switch (state) {
    case State::Normal: tint = colors.normal; break;
    case State::Highlighted: tint = colors.highlighted; break;
    case State::Pressed: tint = colors.pressed; break;
    case State::Disabled: tint = colors.disabled; break;
    }
    g->SetTint(tint * colors.colorMultiplier);
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable()
{
    // Flags left set would bring the control back pressed or highlighted when it is enabled again.
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) g->SetTint(colors.normal);
}

void Selectable::Update()
{
    // Canvas groups above can change without telling the control.
    if (!shownOnce_ || currentState() != shown_) ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& /*e*/)
{
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& /*e*/)
{
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData& /*e*/)
{
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData& /*e*/)
{
    pointerInside_ = false;
    ApplyState();
}

}  // namespace engine::ui
