#pragma once
// The popup of a lost level: names the reason, offers a video that extends the attempt (out of
// moves or time) or replays a boss challenge after a pedestrian was hit, and otherwise lets the
// player retry the level, open the theme shop or go home.
#include <string>

#include "flow/GameState.h"
#include "flow/ScreenActions.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace Screens {

class GameOverPopController : public engine::Component, public Manager::BackKeyHandler {
public:
    engine::Ref<engine::GameObject> watchVideoButton, challengeTextObj, retryTextObj;
    engine::Ref<engine::ui::Text> levelText, headerText, watchVideoText;
    engine::Ref<engine::Animator> entryAnimation, watchVideoButtonHighlight;
    static constexpr int RewardMove = 5;
    static constexpr int RewardTime = 15;
    bool isShownVideo = false;

    static constexpr const char* kRewardKind = "GameOverVideo";

    void Awake() override;
    void OnDestroy() override;

    void Set_Ui_And_Data();
    void Set_Header();
    void Set_WatchVideoText();
    void SetLevelText();
    void SetButton();
    void PlayWatchVideoButtonHighlightAnim();
    void SkipLevelButton();
    void WatchButtonReward();
    void Retry_Button();
    void ThemeButton();
    void HomeButton();
    void OnBackKey() override { HomeButton(); }
    void Set_NextLevel();
    void Set_RetryChallenge();

    static const char* HeaderFor(Manager::GameOverReason reason);
    // What the video gives; empty when the button is hidden.
    static std::string WatchVideoTextFor(Manager::GameOverReason reason, bool bossChallenge);
};

}  // namespace Screens
