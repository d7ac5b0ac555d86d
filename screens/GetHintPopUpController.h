#pragma once
// The hint offer of an unblock challenge: a hint for coins or for a rewarded video. The hint
// restarts the board and shows the next car to move.
#include "platform/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace Screens {

class GetHintPopUpController : public engine::Component {
public:
    static constexpr const char* kRewardKind = "Hint";

    int _hintPrice = 250;
    engine::Ref<engine::ui::Text> coinText;
    // The player's coins, shown in the popup (the counter would cover the level's title).
    engine::Ref<engine::ui::Text> walletText;

    void Awake() override;

    void GetHintByCash();
    void GetHintByVideo();
    void GiveHint();
    void CloseButtonClick();
};

}  // namespace Screens
