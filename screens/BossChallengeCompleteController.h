#pragma once
// The popup of a won boss challenge: credits the reward shown on the offer, moves the unblock
// number on, and offers the same multiplied bonus for a video as the level-complete popup. Next
// returns to the mode the challenge interrupted.
#include <vector>

#include "flow/ScreenActions.h"
#include "platform/scene/Component.h"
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

class BossChallengeCompleteController : public engine::Component, public Manager::BackKeyHandler {
public:
    engine::Ref<engine::ui::Text> levelText, coinText, doubleRewardText;
    engine::Ref<engine::ui::Image> headerImage;
    engine::Ref<engine::GameObject> weatchAdButtonObj;
    std::vector<engine::ui::Sprite> _leftHeaders;
    engine::Ref<engine::Animator> entryAnimation, doubleRewardAnimation;
    engine::Ref<engine::ui::RectTransform> rewardSliderArrow;
    int givenCoin = 5;
    int rewardMultiplier = 2;
    engine::tween::Tween rewadSliderAnim;
    bool isShownVideo = false;

    static constexpr const char* kRewardKind = "ChallengeCompleteDoubleReward";

    void Awake() override;
    void OnDisable() override;

    void Set_Data_And_Ui();
    void SetLeftHeaderText();
    void Add_Coin_WithAnim();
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
};

}  // namespace Screens
