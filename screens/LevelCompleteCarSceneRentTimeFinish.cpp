/*
 * Runs the popup for rented themes that have ended. Awake hides both items; each AddEndedTheme
 * call then picks the car or scene item by type, shows it, ends that rent and lines up what is
 * visible. The buttons and OnDisable ask IsStoreOpen first where the way out depends on the theme
 * screen.
 */
#include "screens/LevelCompleteCarSceneRentTimeFinish.h"

#include "ads/AdsManager.h"
#include "flow/CarSceneRentRewardData.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/Errors.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "screens/ThemeRewardSteps.h"
#include "screens/ThemeUnlockAfterRentController.h"
#include "themes/ThemeSelectionScreenController.h"

namespace Screens {

using Manager::CurrentChallengeType;
using Manager::GameManager;
using ThemeSelection::ItemType;

namespace {

void ShowInterstitial()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("LevelComplete", nullptr);
}

}  // namespace

void LevelCompleteCarSceneRentTimeFinish::Awake()
{
    SetInstance();
    Expose("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
    if (auto* text = loseText.get()) text->SetText("CLOSE");
    ThemeRewardSteps::PreloadInterstitial();
    // Nothing shows until the ended themes are handed over.
    SetCarShopItemData(nullptr);
    SetSceneItemData(nullptr);
}

// Runs on whichever way the popup goes away, not just after a button.
void LevelCompleteCarSceneRentTimeFinish::OnDisable()
{
    if (!IsStoreOpen()) ShowInterstitial();
}

// Called once for each ended theme, in either order. A type other than these two throws before
// anything has changed.
void LevelCompleteCarSceneRentTimeFinish::AddEndedTheme(const ThemeSelection::ShopItemData& entry)
{
    switch (entry.itemType) {
    case ItemType::Car: SetCarShopItemData(&entry); return;
    case ItemType::Environment: SetSceneItemData(&entry); return;
    default: throw engine::OutOfRange("itemType", entry.itemType);
    }
}

void LevelCompleteCarSceneRentTimeFinish::SetCarShopItemData(const ThemeSelection::ShopItemData* entry)
{
    SetItem(carItemObj.get(), ItemType::Car, entry);
}

void LevelCompleteCarSceneRentTimeFinish::SetSceneItemData(const ThemeSelection::ShopItemData* entry)
{
    SetItem(sceneItemObj.get(), ItemType::Environment, entry);
}

// The rent is removed as soon as the theme is handed over, whatever the player then chooses, and
// even if the item or its offer component is absent.
void LevelCompleteCarSceneRentTimeFinish::SetItem(engine::GameObject* item, ItemType type,
                                                  const ThemeSelection::ShopItemData* entry)
{
    if (item) item->SetActive(entry != nullptr);
    if (entry) {
        if (auto* offer = item ? item->GetComponent<ThemeUnlockAfterRentController>() : nullptr) offer->SetData(*entry);
        Manager::CarSceneRentRewardData::RemoveRentItem(type);
    }
    // Has to follow SetActive, because Arrange reads which items are active.
    Arrange();
}

// Runs after every change, so the order of the themes doesn't matter: a car alone stands at x 0
// and moves to -108 when the scene joins it at 108. The heights are kept.
void LevelCompleteCarSceneRentTimeFinish::Arrange()
{
    engine::GameObject* car = carItemObj.get();
    engine::GameObject* scene = sceneItemObj.get();
    // activeSelf is the item's own flag, so the answer doesn't depend on whether the popup around
    // it is active.
    const bool both = car && scene && car->activeSelf() && scene->activeSelf();
    constexpr float apart = 108.f;
    if (car)
        if (auto* rect = car->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({both ? -apart : 0.f, rect->anchoredPosition().y});
    if (scene)
        if (auto* rect = scene->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({both ? apart : 0.f, rect->anchoredPosition().y});
}

bool LevelCompleteCarSceneRentTimeFinish::IsStoreOpen() { return ThemeSelection::ThemeSelectionScreenController::Exists(); }

// With the theme screen open the challenge type is never looked at. Otherwise it decides what is
// played next, and a GameManager must exist.
void LevelCompleteCarSceneRentTimeFinish::NextButtonClick()
{
    GameManager& game = *GameManager::Instance;
    if (IsStoreOpen()) {
        game.Hide_Popup();
        return;
    }
    switch (game.challengeType) {
    case CurrentChallengeType::UnblockChallenge: game.PlayUnblockCarChallenge(); return;
    case CurrentChallengeType::Level: GamePlay::GamePlayManager::Reset_Level(); return;
    // Leaves the switch and throws, as an unknown value does.
    case CurrentChallengeType::BossChallenge: break;
    }
    throw engine::OutOfRange("challengeType", game.challengeType);
}

// Also the answer to the back key, through OnBackKey. Without the theme screen it goes back to the
// start of the game scene.
void LevelCompleteCarSceneRentTimeFinish::HomeButton()
{
    const bool store = IsStoreOpen();
    if (!store) ShowInterstitial();
    if (store) GameManager::Instance->Hide_Popup();
    else if (auto* scenes = Manager::SceneController::Instance.get()) scenes->GoTo_GamePlayScene_At_GameStart();
}

void LevelCompleteCarSceneRentTimeFinish::ThemeButton()
{
    GameManager::Instance->Show_Popup(GameManager::Popup::ThemeSelection, false);
}

void LevelCompleteCarSceneRentTimeFinish::ShowRateUsPopUp() { GameManager::Instance->Show_Rate_Popup(); }

}  // namespace Screens
