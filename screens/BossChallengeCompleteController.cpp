/*
 * Pays out a won boss challenge and runs the bonus offer on its popup. Awake credits the base
 * reward and moves the challenge number on, then the popup's timed events call the exposed methods
 * to count the coins, start the slider and pulse the button. The slider keeps changing
 * rewardMultiplier until the video button stops it, and the ad's reward handler pays the bonus
 * with the value left there. Closing the popup shows an interstitial unless that bonus was paid.
 */
#include "screens/BossChallengeCompleteController.h"

#include "ads/AdsManager.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "screens/RewardSlider.h"

namespace Screens {

using Manager::CommonGameData;
using Manager::GameManager;

void BossChallengeCompleteController::Awake()
{
    // These names are the strings that BuildBossChallengeCompletePopup puts in its entry events,
    // so both places have to change together.
    Expose("Add_Coin_WithAnim", [this] { Add_Coin_WithAnim(); });
    Expose("DoubleRewardSlider", [this] { DoubleRewardSlider(); });
    Expose("PlayDoubleRewardAnimation", [this] { PlayDoubleRewardAnimation(); });
    Expose("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { GiveDoubleReward(); });

    // 1. The reward the offer showed, at once.
    givenCoin = GameManager::Instance->levelOrChallengeCompleteReward;
    CommonGameData::AddCoin(givenCoin);
    // Fills the label before the slider starts: 5 coins at the initial multiplier of 2 show 10.
    if (auto* text = doubleRewardText.get()) text->SetText(std::to_string(givenCoin * rewardMultiplier));
    // 2.
    Set_Data_And_Ui();
    // 3. Read after the unblock number moved on.
    if (Manager::ChallengeDataManager::UnblockChallengeNumber() % 2 == 0)
        if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestInterstitialAd(false);
}

void BossChallengeCompleteController::Set_Data_And_Ui()
{
    SetLeftHeaderText();
    if (auto* text = levelText.get()) text->SetText("BOSS CHALLENGE");
    Manager::ChallengeDataManager::NextChallenge();
    if (auto* text = coinText.get()) text->SetText("0");
}

void BossChallengeCompleteController::SetLeftHeaderText()
{
    if (_leftHeaders.empty()) throw std::logic_error("BossChallengeCompleteController: no header pictures");
    // The upper bound is excluded, so the pick is a valid index; an empty list has already thrown
    // above.
    const int pick = engine::Random::Range(0, static_cast<int>(_leftHeaders.size()));
    if (auto* header = headerImage.get()) header->sprite = _leftHeaders[static_cast<std::size_t>(pick)];
}

void BossChallengeCompleteController::Add_Coin_WithAnim()
{
    // Only the display counts up from zero here, since Awake has already credited the coins.
    if (auto* text = coinText.get()) CountCoins(*text, 0, givenCoin);
}

void BossChallengeCompleteController::DoubleRewardSlider()
{
    if (auto* arrow = rewardSliderArrow.get())
        rewadSliderAnim = SwingArrow(*arrow, [self = engine::Ref(this)] {
            // The tween can outlive the popup, so the callback holds a Ref and does nothing once
            // the controller is gone.
            if (self) self->OnSliderUpdate();
        });
}

void BossChallengeCompleteController::OnSliderUpdate()
{
    if (auto* arrow = rewardSliderArrow.get()) rewardMultiplier = MultiplierAt(arrow->anchoredPosition().x);
    if (auto* text = doubleRewardText.get()) text->SetText(std::to_string(givenCoin * rewardMultiplier));
}

void BossChallengeCompleteController::PlayDoubleRewardAnimation()
{
    // The entry animator is switched off before the pulse is triggered, which is why this is the
    // last of the entry events.
    if (auto* entry = entryAnimation.get()) entry->SetEnabled(false);
    if (auto* attention = doubleRewardAnimation.get()) attention->SetTrigger("Play");
}

void BossChallengeCompleteController::ShowRateUsPopUp() { GameManager::Instance->Show_Rate_Popup(); }

void BossChallengeCompleteController::WatchVideoButton()
{
    // Stopping the swing freezes rewardMultiplier, so the bonus paid after the video matches the
    // number on the button.
    rewadSliderAnim.Kill();
    if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

void BossChallengeCompleteController::GiveDoubleReward()
{
    isShownVideo = true;
    // The bonus comes on top of the base reward: 5 coins at a multiplier of 2 add 10, and the
    // counter runs from 5 to 15.
    const int bonus = rewardMultiplier * givenCoin;
    CommonGameData::AddCoin(bonus);
    if (auto* text = coinText.get()) CountCoins(*text, givenCoin, givenCoin + bonus);
    if (auto* button = weatchAdButtonObj.get()) button->SetActive(false);
}

void BossChallengeCompleteController::NextButtonClick()
{
    GameManager& game = *GameManager::Instance;
    // Restores the mode saved by PlayButtonClick of the start popup; it has to happen before the
    // branch below, which depends on it.
    game.challengeType = game.lastSelectedTypeOnBossChallengeStart;
    // Back to unblock challenges at the stored number: a plain reload would replay the one already
    // won, whose number the game manager still holds.
    if (game.challengeType == Manager::CurrentChallengeType::UnblockChallenge) game.PlayUnblockCarChallenge();
    else GamePlay::GamePlayManager::Reset_Level();
}

void BossChallengeCompleteController::ThemeButton()
{
    GameManager::Instance->Show_Popup(GameManager::Popup::ThemeSelection, false);
}

void BossChallengeCompleteController::HomeButton()
{
    if (auto* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

void BossChallengeCompleteController::OnDisable()
{
    // isShownVideo is set only when the bonus is granted, so a player who opened the video without
    // earning the reward still gets the interstitial.
    if (!isShownVideo)
        if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("LevelComplete", nullptr);
}

}  // namespace Screens
