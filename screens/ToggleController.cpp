/*
 * Makes a switch's knob and track follow the Toggle on the same object. Start measures the two
 * ends, finds the toggle, shows its present value and only then listens for changes.
 */
#include "screens/ToggleController.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UITweens.h"

namespace Screens {

namespace ui = engine::ui;

ToggleController& ToggleController::AddTo(const Kit::SwitchParts& parts)
{
    auto& controller = parts.rect.gameObject().AddComponent<ToggleController>();
    controller.toggleIconRect = &parts.knob;
    controller.toggleBgImage = &parts.track;
    return controller;
}

void ToggleController::Start()
{
    if (ui::RectTransform* knob = toggleIconRect.get()) {
        // Measured before the first move shifts the knob. The sign is dropped, so a knob laid out
        // at -18 or 18 gives the ends -18 and 18.
        const float x = std::abs(knob->anchoredPosition().x);
        leftPosIcon = -x;
        rightPosIcon = x;
    }
    _toggle = GetComponent<ui::Toggle>();
    Move_Toggle_Anime();
    if (ui::Toggle* toggle = _toggle.get()) toggle->onValueChanged.Connect(*this, [this](bool) { Move_Toggle_Anime(); });
}

void ToggleController::Set_Toggle() { Move_Toggle_Anime(); }

void ToggleController::Move_Toggle_Anime()
{
    const ui::Toggle* toggle = _toggle.get();
    if (!toggle) return;
    const bool on = toggle->isOn();
    // Stops a slide still under way, so a quick second flip starts from where the knob is and two
    // tweens do not pull at it.
    knob_.Kill();
    track_.Kill();
    if (ui::RectTransform* knob = toggleIconRect.get())
        knob_ =
            ui::TweenAnchorPos(*knob, {on ? rightPosIcon : leftPosIcon, 0.f}, kSlideSeconds).Ease(engine::tween::Ease::Linear);
    if (ui::Image* track = toggleBgImage.get())
        track_ = ui::TweenColor(*track, on ? onBgColor : defaultBgColor, kSlideSeconds).Ease(engine::tween::Ease::Linear);
}

}  // namespace Screens
