/*
 * Keeps the on/off state and the check graphic's alpha in step; pointer and code clicks share one
 * path through Click() and SetIsOn().
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value)
{
    if (value == isOn_) return;
    isOn_ = value;
    ShowGraphic();
    // Comes last, so listeners already see the new state and graphic.
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    isOn_ = value;
    ShowGraphic();
}

bool Toggle::Click()
{
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) { Click(); }

void Toggle::ShowGraphic()
{
    if (Graphic* g = graphic.get()) g->SetTint(WithAlpha(g->tint(), isOn_ ? 1.f : 0.f));
}

}  // namespace engine::ui
