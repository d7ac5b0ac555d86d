#pragma once
// Free coins for a rewarded video. The popup stays open after paying, so the offer can be taken
// again.
#include "platform/scene/Component.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens {

class FreeCoinsPopupManager : public engine::Component {
public:
    static constexpr const char* kRewardKind = "FreeRewardCoin";

    engine::Ref<engine::ui::Text> infoText;
    engine::Ref<engine::ui::RectTransform> coinTransform;

    void Awake() override;
    void OnDestroy() override;

    void Watch_Video_Ad_Button_Click();
    void Give_FreeCoin();
    void Close_Popup_Button_Click();

    // "Watch an Ad to earn +50coins" for 50.
    static std::string InfoFor(int coins);
};

}  // namespace Screens
