#pragma once
// The boss challenge offer, every third level or unblock challenge: its coin reward, play or skip.
#include "flow/ScreenActions.h"
#include "platform/scene/SingletonComponent.h"

namespace engine::ui {
class Text;
}

namespace Screens {

class BossChallengeStartController : public engine::SingletonComponent<BossChallengeStartController>,
                                     public Manager::BackKeyHandler {
public:
    engine::Ref<engine::ui::Text> coinText;
    int _reward = 407;

    void Awake() override;
    void PlayButtonClick();
    void SkipButton();
    void ThemeButton();
    void HomeButton();
    void OnBackKey() override { HomeButton(); }
};

}  // namespace Screens
