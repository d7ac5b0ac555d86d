/*
 * Draws a coin amount, shows it behind a filling progress bar and pays it when the rewarded video
 * reports back. Awake prepares the amount, the texts and the bar; the entry animation's events
 * then run the fill, the rate popup and the button's pulse. The entry animator is used twice: the
 * pulse step switches it off, and GiveReward switches it on again to play the payoff.
 */
#include "screens/LevelCompleteThemeNotAvailable.h"

#include "ads/AdsManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "flow/ThemeRewardChoice.h"
#include "platform/core/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ThemeRewardSteps.h"

namespace Screens {

using Manager::GameManager;

void LevelCompleteThemeNotAvailable::Awake()
{
    SetInstance();
    Expose("FillAnimation", [this] { FillAnimation(); });
    Expose("PlayWatchVideoButtonAnimation", [this] { PlayWatchVideoButtonAnimation(); });
    Expose("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { GiveReward(); });
    // The coins on offer, the texts and the counter, the interstitial, the bar one short of full.
    givenCoin = engine::Random::Range(kLeast, kMost + 1);
    Set_Data_And_Ui();
    ThemeRewardSteps::PreloadInterstitial();
    if (auto* fill = fillImage.get()) fill->SetFillAmount(ThemeRewardSteps::kFillStart);
    if (auto* text = fillAmountText.get()) text->SetText(ThemeRewardSteps::Percent(ThemeRewardSteps::kFillStart, false));
}

void LevelCompleteThemeNotAvailable::Set_Data_And_Ui()
{
    // Writes the title and also moves the counter on, so Set_Data_And_Ui should run once per win
    // and is no plain refresh of the texts.
    ThemeRewardSteps::SetLevelTextAndAdvance(levelText.get());
    if (auto* text = coinText.get()) text->SetText("+" + std::to_string(givenCoin));
    if (auto* text = aboutText.get()) {
        // Any due type other than Trail gets the road wording.
        const bool trails = Manager::GetThemeTypeToUnlock() == ThemeSelection::ItemType::Trail;
        text->SetText(trails ? "Every trail is yours! Coins instead!" : "Every road is yours! Coins instead!");
    }
}

// The object revealed here is the coin panel, which the template hands over as themeItemObj.
void LevelCompleteThemeNotAvailable::FillAnimation()
{
    // Always from the bar's start, whatever it shows now.
    if (auto* fill = fillImage.get())
        ThemeRewardSteps::FillAndReveal(*fill, fillAmountText.get(), ThemeRewardSteps::kFillStart, themeQuestionObj.get(),
                                        themeItemObj.get());
}

void LevelCompleteThemeNotAvailable::PlayWatchVideoButtonAnimation()
{
    if (auto* entry = entryAnimation.get()) entry->SetEnabled(false);
    if (auto* attention = watchVideoAnimation.get()) attention->SetTrigger("Play");
}

void LevelCompleteThemeNotAvailable::ShowRateUsPopUp() { GameManager::Instance->Show_Rate_Popup(); }

// Pays nothing itself: the coins come from GiveReward, reached through the handler registered
// under the same key.
void LevelCompleteThemeNotAvailable::RewardButton()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

void LevelCompleteThemeNotAvailable::GiveReward()
{
    // Once: the claim button has given way to its confirmation.
    if (paid_) return;
    // Set before the coins are added, so a repeated callback returns above without paying twice.
    paid_ = true;
    Manager::CommonGameData::AddCoinWithAnimation(givenCoin);
    if (auto* entry = entryAnimation.get()) {
        // The trigger picks the payoff and must match the name given in the template. Enabling is
        // needed as well, since PlayWatchVideoButtonAnimation has switched this animator off.
        entry->SetTrigger("GiveCoin");
        entry->SetEnabled(true);
    }
}

void LevelCompleteThemeNotAvailable::NextButtonClick() { GameManager::Instance->LevelCompleteNextButtonClick(); }

void LevelCompleteThemeNotAvailable::ThemeButton()
{
    GameManager::Instance->Show_Popup(GameManager::Popup::ThemeSelection, false);
}

// Leaves without paying the offer. The scene change does not depend on an ad being shown.
void LevelCompleteThemeNotAvailable::HomeButton()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("LevelComplete", nullptr);
    if (auto* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

}  // namespace Screens
