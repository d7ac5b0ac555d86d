#pragma once
// An on/off switch: a click flips isOn and raises onValueChanged; the check graphic shows
// while it is on.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

class Toggle : public Selectable, public PointerClickHandler {
public:
    UIEvent<bool> onValueChanged{"Toggle.onValueChanged"};
    // Shown while on (its tint alpha goes to 0 when off).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    // Flips it from code as a player would; returns whether it flipped.
    bool Click();

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowGraphic();

    bool isOn_ = true;
};

}  // namespace engine::ui
