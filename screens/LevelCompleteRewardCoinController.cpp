/*
 * Awake does the lasting work of the popup first, the coins and the level number, so nothing of it
 * depends on the animation being watched to the end. The entry animation's events then call the
 * exposed methods, which only display what is already decided, apart from the swinging arrow,
 * which keeps rewriting rewardMultiplier. The video button stops that swing, and the reward
 * callback later pays givenCoin times the multiplier left standing.
 */
#include "screens/LevelCompleteRewardCoinController.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "screens/RewardSlider.h"

namespace Screens {

using Manager::CommonGameData;
using Manager::CurrentChallengeType;
using Manager::GameManager;

namespace {

// Used as a divisor and a modulus below, so it must not be zero.
constexpr int kInterval = CommonGameData::RoadAndTrailThemeRewardInterval;

GameManager& Game() { return *GameManager::Instance; }

}  // namespace

// The count already includes this win, so one is taken off after the modulo. With an interval of
// 8, 3 completions give (3 - 1) / 8 = 0.25. At 8 the modulo is 0 and the result would be -0.125,
// which is replaced by 7/8, the last step before a full bar.
float LevelCompleteRewardCoinController::FillBefore(int completed)
{
    const float f = static_cast<float>(completed % kInterval - 1) / static_cast<float>(kInterval);
    return f < 0.f ? static_cast<float>(kInterval - 1) / static_cast<float>(kInterval) : f;
}

// With an interval of 8, 3 completions give 0.375. A multiple of the interval gives 0, not 1, so
// this never returns a full bar.
float LevelCompleteRewardCoinController::FillAfter(int completed)
{
    return static_cast<float>(completed % kInterval) / static_cast<float>(kInterval);
}

std::string LevelCompleteRewardCoinController::Percent(float fill)
{
    // Rounded down, with a hair of room so 0.875 reads 87 and 0.5 reads 50 exactly.
    return std::to_string(static_cast<int>(std::floor(fill * 100.f + 1e-4f))) + "%";
}

void LevelCompleteRewardCoinController::Awake()
{
    SetInstance();
    // The entry animation's events.
    Expose("Add_Coin_WithAnim", [this] { Add_Coin_WithAnim(); });
    Expose("FillAnimation", [this] { FillAnimation(); });
    Expose("DoubleRewardSlider", [this] { DoubleRewardSlider(); });
    Expose("PlayDoubleRewardAnimation", [this] { PlayDoubleRewardAnimation(); });
    Expose("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
    // WatchVideoButton asks for its video under the same key, which is how a watched video finds
    // its way to GiveDoubleReward.
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { GiveDoubleReward(); });

    // 1. The level's coins, at once.
    givenCoin = Game().levelOrChallengeCompleteReward;
    // Credited before any animation runs, so leaving the popup early does not cost the player
    // these coins.
    CommonGameData::AddCoin(givenCoin);
    if (auto* text = doubleRewardText.get()) text->SetText(std::to_string(givenCoin * rewardMultiplier));
    // 2. Texts, and the number moves on.
    Set_Data_And_Ui();
    // 3. An interstitial for a later show point, unless the next number is small and odd.
    const int n = Game().GetCurrentChallengeTypeCurrentNumber();
    // Read after Set_Data_And_Ui has moved the number on. A next number of 7 skips the request,
    // while 8 and 11 both make it.
    if (!(n <= 10 && n % 2 != 0))
        if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestInterstitialAd(false);
    // 4. The theme-progress bar where it stood before this win.
    const float start = FillBefore(CommonGameData::CurrentCompletedLevel());
    if (auto* fill = fillImage.get()) fill->SetFillAmount(start);
    if (auto* text = fillAmountText.get()) text->SetText(Percent(start));
}

// Each case writes its text before moving the number on; the other way round the title would name
// the next level instead of the one just won.
void LevelCompleteRewardCoinController::Set_Data_And_Ui()
{
    SetLeftHeaderText();
    switch (Game().challengeType) {
    case CurrentChallengeType::UnblockChallenge:
        if (auto* text = levelText.get()) text->SetText("CHALLENGE " + std::to_string(Game().currentChallengeNumber));
        Manager::ChallengeDataManager::NextChallenge();
        break;
    case CurrentChallengeType::Level:
        // The stored number counts from zero here: a stored 4 is shown as LEVEL 5. The challenge
        // number above is shown as it stands.
        if (auto* text = levelText.get()) text->SetText("LEVEL " + std::to_string(CommonGameData::LevelNumber() + 1));
        CommonGameData::IncreaseLevelNumber();
        break;
    default: throw engine::OutOfRange("challengeType", Game().challengeType);
    }
    if (auto* text = coinText.get()) text->SetText("0");
}

void LevelCompleteRewardCoinController::SetLeftHeaderText()
{
    if (_leftHeaders.empty()) throw std::logic_error("LevelCompleteRewardCoinController: no header pictures");
    // The upper bound is left out of the draw, so the pick is always a valid index into the list.
    const int pick = engine::Random::Range(0, static_cast<int>(_leftHeaders.size()));
    if (auto* header = headerImage.get()) header->sprite = _leftHeaders[static_cast<std::size_t>(pick)];
}

// Display only: the coins were credited in Awake, and this counts the text up from the 0 set
// there.
void LevelCompleteRewardCoinController::Add_Coin_WithAnim()
{
    if (auto* text = coinText.get()) CountCoins(*text, 0, givenCoin);
}

void LevelCompleteRewardCoinController::FillAnimation()
{
    engine::ui::Image* fill = fillImage.get();
    if (!fill) return;
    // The update callback holds Refs, not raw pointers, and tests both on each call, since the
    // tween may outlive the widgets. The label follows the bar's own fill, so the two stay in
    // step: for the third of 8 completions it runs from 25% to 37%.
    engine::Ref<engine::ui::Image> bar(fill);
    engine::Ref<engine::ui::Text> label(fillAmountText);
    engine::ui::TweenFillAmount(*fill, FillAfter(CommonGameData::CurrentCompletedLevel()), 0.3f)
        .Ease(engine::tween::Ease::Linear)
        .OnUpdate([bar, label] {
            if (bar && label) label->SetText(Percent(bar->fillAmount()));
        });
}

// The tween is kept in a member so that WatchVideoButton can stop it. The callback checks its Ref
// to this controller before each use.
void LevelCompleteRewardCoinController::DoubleRewardSlider()
{
    if (auto* arrow = rewardSliderArrow.get())
        rewadSliderAnim = SwingArrow(*arrow, [self = engine::Ref(this)] {
            if (self) self->OnSliderUpdate();
        });
}

// Multiplier and label change together, so the button shows the sum that would be paid at that
// moment: 20 coins at 3 read 60.
void LevelCompleteRewardCoinController::OnSliderUpdate()
{
    if (auto* arrow = rewardSliderArrow.get()) rewardMultiplier = MultiplierAt(arrow->anchoredPosition().x);
    if (auto* text = doubleRewardText.get()) text->SetText(std::to_string(givenCoin * rewardMultiplier));
}

void LevelCompleteRewardCoinController::PlayDoubleRewardAnimation()
{
    if (auto* entry = entryAnimation.get()) entry->SetEnabled(false);
    if (auto* attention = doubleRewardAnimation.get()) attention->SetTrigger("Play");
}

void LevelCompleteRewardCoinController::ShowRateUsPopUp() { Game().Show_Rate_Popup(); }

void LevelCompleteRewardCoinController::WatchVideoButton()
{
    // The swing stops before the video is asked for. Were it to go on, the multiplier could change
    // during the video and the payment would differ from the number the player tapped.
    rewadSliderAnim.Kill();
    if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

// The bonus comes on top of the coins given in Awake. With 20 coins and a multiplier of 3, 60 are
// added and the text counts from 20 to 80.
void LevelCompleteRewardCoinController::GiveDoubleReward()
{
    const int bonus = rewardMultiplier * givenCoin;
    CommonGameData::AddCoin(bonus);
    if (auto* text = coinText.get()) CountCoins(*text, givenCoin, givenCoin + bonus);
    if (auto* button = weatchAdButtonObj.get()) button->SetActive(false);
}

void LevelCompleteRewardCoinController::NextButtonClick() { Game().LevelCompleteNextButtonClick(); }

void LevelCompleteRewardCoinController::ThemeButton() { Game().Show_Popup(GameManager::Popup::ThemeSelection, false); }

void LevelCompleteRewardCoinController::HomeButton()
{
    // The scene change below does not wait for the ad's outcome and happens even when there is no
    // ads manager.
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("LevelComplete", nullptr);
    if (auto* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

}  // namespace Screens
