#pragma once
// On each on/off switch: slides the knob to the right and colours the track when the switch is
// on, back to the left in the off colour when it is off, in 0.2 s. The knob's start position
// gives the two ends.
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Color.h"
#include "screens/kit/Pieces.h"

namespace engine::ui {
class Image;
class RectTransform;
class Toggle;
}  // namespace engine::ui

namespace Screens {

class ToggleController : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.2f;

    engine::Ref<engine::ui::RectTransform> toggleIconRect;
    engine::Ref<engine::ui::Image> toggleBgImage;
    engine::ui::Color defaultBgColor = Kit::kSwitchOff;
    engine::ui::Color onBgColor = Kit::kSwitchOn;
    engine::Ref<engine::ui::Toggle> _toggle;
    float leftPosIcon = 0.f, rightPosIcon = 0.f;

    void Start() override;
    // Shows the switch's value (after it was set without notifying).
    void Set_Toggle();
    void Move_Toggle_Anime();

    // On a switch the kit built.
    static ToggleController& AddTo(const Kit::SwitchParts& parts);

private:
    engine::tween::Tween knob_, track_;
};

}  // namespace Screens
