/*
 * Offers one theme for rent in return for a rewarded video. SetShopItemData must come first: it
 * stores the theme and fills in the popup. WatchVideoButton then requests the video, and the
 * handler registered in Awake leads to GiveReward, which records the rent and puts the theme to
 * use. The animation steps are exposed by name and called from outside, while Next, Home and Theme
 * lead away from the popup.
 */
#include "screens/LevelCompleteCarSceneThemeRewardPopUpController.h"

#include "ads/AdsManager.h"
#include "flow/CarSceneRentRewardData.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "screens/ThemePopupParts.h"
#include "screens/ThemeRewardSteps.h"
#include "themes/ThemeSavedDataManager.h"

namespace Screens {

using Manager::CurrentChallengeType;
using Manager::GameManager;
using ThemeSelection::ItemType;

void LevelCompleteCarSceneThemeRewardPopUpController::Awake()
{
    SetInstance();
    Expose("PlayUnlockButtonAnimation", [this] { PlayUnlockButtonAnimation(); });
    Expose("PlayParticleAnimation", [this] { PlayParticleAnimation(); });
    Expose("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
    // Registered under the same kRewardKind that WatchVideoButton requests; with different kinds
    // the reward would not reach GiveReward.
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { GiveReward(); });
    ThemeRewardSteps::PreloadInterstitial();
}

void LevelCompleteCarSceneThemeRewardPopUpController::SetShopItemData(const ThemeSelection::ShopItemData& entry)
{
    std::size_t header = 0;
    // The type is checked before anything is stored, so an entry that throws leaves the popup with
    // no new offer. The header index is 0 for a car and 1 for an environment.
    switch (entry.itemType) {
    case ItemType::Car: header = 0; break;
    case ItemType::Environment: header = 1; break;
    default: throw engine::OutOfRange("itemType", entry.itemType);
    }
    // Kept for GiveReward, which runs later and gets no arguments.
    _shopItemData = entry;
    offered_ = true;
    if (auto* text = loseText.get()) text->SetText("LOSE");
    const bool car = entry.itemType == ItemType::Car;
    if (auto* item = carItemObj.get()) item->SetActive(car);
    if (auto* item = sceneItemObj.get()) item->SetActive(!car);
    // With too few header sprites the old picture stays instead of reading past the end.
    if (auto* image = headerImage.get(); image && header < headerSprites.size()) image->sprite = headerSprites[header];
    if (car) ShowTheme(carIcon.get(), carName.get(), entry);
    else ShowTheme(sceneIcon.get(), sceneName.get(), entry);
    if (auto* text = aboutText.get())
        text->SetText(car ? "Watch a video and drive it for 24 hours!" : "Watch a video and park there for 24 hours!");
}

void LevelCompleteCarSceneThemeRewardPopUpController::WatchVideoButton()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

void LevelCompleteCarSceneThemeRewardPopUpController::GiveReward()
{
    // Only a theme that was handed over, and only once.
    if (!offered_ || rented_) return;
    // Set before the rent is recorded, so a repeated reward call stops at the check above and
    // can't start the rent again.
    rented_ = true;
    Manager::CarSceneRentRewardData::AddRentItem(_shopItemData.itemType, _shopItemData.index, engine::Time::Now());
    if (auto* entry = entryAnimation.get()) {
        // PlayUnlockButtonAnimation switches this animator off, so it has to be on again before
        // the trigger.
        entry->SetEnabled(true);
        entry->SetTrigger("Play");
    }
    ThemeSelection::ThemeSavedDataManager::Set_CategoryThemeNumber(_shopItemData, _shopItemData.index);
    // The button said "LOSE" while leaving meant giving up the theme; now the theme is rented.
    if (auto* text = loseText.get()) text->SetText("NEXT");
}

// Hands over from the entry animator to the one on the unlock button. The entry animator stays off
// until GiveReward needs it.
void LevelCompleteCarSceneThemeRewardPopUpController::PlayUnlockButtonAnimation()
{
    if (auto* entry = entryAnimation.get()) entry->SetEnabled(false);
    if (auto* attention = unlockButtonAnimation.get()) attention->SetTrigger("Play");
}

void LevelCompleteCarSceneThemeRewardPopUpController::PlayParticleAnimation()
{
    if (auto* particles = _particleSystem.get()) particles->Play();
}

void LevelCompleteCarSceneThemeRewardPopUpController::ShowRateUsPopUp() { GameManager::Instance->Show_Rate_Popup(); }

// An unblock challenge leads to the next one and a level goes through Reset_Level. Any other type,
// boss challenges included, throws. GameManager must exist.
void LevelCompleteCarSceneThemeRewardPopUpController::NextButtonClick()
{
    GameManager& game = *GameManager::Instance;
    switch (game.challengeType) {
    case CurrentChallengeType::UnblockChallenge: game.PlayUnblockCarChallenge(); return;
    case CurrentChallengeType::Level: GamePlay::GamePlayManager::Reset_Level(); return;
    case CurrentChallengeType::BossChallenge: break;
    }
    throw engine::OutOfRange("challengeType", game.challengeType);
}

void LevelCompleteCarSceneThemeRewardPopUpController::ThemeButton()
{
    GameManager::Instance->Show_Popup(GameManager::Popup::ThemeSelection, false);
}

// The ad gets no callback, so the scene change is asked for right after it. An absent ads manager
// only means no ad.
void LevelCompleteCarSceneThemeRewardPopUpController::HomeButton()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("LevelComplete", nullptr);
    if (auto* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

}  // namespace Screens
