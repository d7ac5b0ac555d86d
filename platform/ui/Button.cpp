/*
 * Sends pointer clicks and clicks from code through the same interactable check.
 */
#include "platform/ui/Button.h"

namespace engine::ui {

bool Button::Click()
{
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& /*e*/) { Click(); }

}  // namespace engine::ui
