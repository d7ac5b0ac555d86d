#pragma once
// The level-complete popup of an ordinary win: credits the level's coins at once, moves the level
// (or unblock) number on, fills the bar towards the next theme reward, and offers a multiplied
// bonus for a video, the multiplier chosen by a swinging arrow. Next, theme shop or home.
// Several steps are run by events of the popup's entry animation.
#include <vector>

#include "flow/ScreenActions.h"
#include "platform/scene/SingletonComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Screens {

class LevelCompleteRewardCoinController : public engine::SingletonComponent<LevelCompleteRewardCoinController>,
                                          public Manager::BackKeyHandler {
public:
    engine::Ref<engine::ui::Text> levelText, fillAmountText, coinText, doubleRewardText;
    engine::Ref<engine::ui::Image> headerImage, fillImage;
    engine::Ref<engine::GameObject> weatchAdButtonObj;
    std::vector<engine::ui::Sprite> _leftHeaders;
    engine::Ref<engine::Animator> entryAnimation, doubleRewardAnimation;
    engine::Ref<engine::ui::RectTransform> rewardSliderArrow;
    int givenCoin = 5;
    int rewardMultiplier = 2;
    engine::tween::Tween rewadSliderAnim;

    static constexpr const char* kRewardKind = "LevelCompleteDoubleReward";

    void Awake() override;

    void Set_Data_And_Ui();
    void SetLeftHeaderText();
    void Add_Coin_WithAnim();
    void FillAnimation();
    void DoubleRewardSlider();
    void OnSliderUpdate();
    void PlayDoubleRewardAnimation();
    void ShowRateUsPopUp();
    void WatchVideoButton();
    void GiveDoubleReward();
    void NextButtonClick();
    void ThemeButton();
    void HomeButton();
    void OnBackKey() override { HomeButton(); }

    // The theme-progress bar before and after this win, for c completions counted so far.
    static float FillBefore(int completed);
    static float FillAfter(int completed);
    static std::string Percent(float fill);
};

}  // namespace Screens
