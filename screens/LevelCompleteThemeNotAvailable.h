#pragma once
// The level-complete popup of an eighth completion when every theme of the due type is owned:
// the bar fills and reveals 200 to 300 coins, paid only for a rewarded video.
#include "flow/ScreenActions.h"
#include "platform/scene/SingletonComponent.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Screens {

class LevelCompleteThemeNotAvailable : public engine::SingletonComponent<LevelCompleteThemeNotAvailable>,
                                       public Manager::BackKeyHandler {
public:
    engine::Ref<engine::ui::Text> levelText, fillAmountText, coinText, aboutText;
    engine::Ref<engine::ui::Image> fillImage;
    engine::Ref<engine::GameObject> themeItemObj, themeQuestionObj;
    engine::Ref<engine::Animator> watchVideoAnimation, entryAnimation;
    int givenCoin = 5;

    static constexpr const char* kRewardKind = "LevelCompleteThemeNotAvailable";
    static constexpr int kLeast = 200, kMost = 300;

    void Awake() override;

    void Set_Data_And_Ui();
    void FillAnimation();
    void PlayWatchVideoButtonAnimation();
    void ShowRateUsPopUp();
    void RewardButton();
    void GiveReward();
    void NextButtonClick();
    void ThemeButton();
    void HomeButton();
    void OnBackKey() override { HomeButton(); }

private:
    bool paid_ = false;
};

}  // namespace Screens
