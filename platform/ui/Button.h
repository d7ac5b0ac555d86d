#pragma once
// A push button: a click (press and release over it) runs onClick while it is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<> onClick{"Button.onClick"};

    // Clicks it from code as a player would: nothing happens unless it is interactable.
    // Returns whether onClick ran.
    bool Click();

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui
