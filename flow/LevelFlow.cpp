// The game manager's decisions between boards: what the next button of a level-complete popup
// leads to, how an unblock challenge starts, the rent offer and the pacing of the rating request.
#include <algorithm>
#include <chrono>

#include "ads/AdsManager.h"
#include "flow/CarSceneRentRewardData.h"
#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/LocalTime.h"
#include "flow/PrefManager.h"
#include "flow/SceneController.h"
#include "flow/ScreenActions.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeSavedDataManager.h"

namespace Manager {
namespace {

using ThemeSelection::ItemType;
using ThemeSelection::ThemeSavedDataManager;

constexpr const char* kLastRateShowDate = "LastRateShowDate";

void ShowInterstitial(const char* kind)
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd(kind, nullptr);
}

}  // namespace

int GameManager::GetCurrentChallengeTypeCurrentNumber() const
{
    switch (challengeType) {
    case CurrentChallengeType::Level: return CommonGameData::LevelNumber();
    case CurrentChallengeType::BossChallenge: return CommonGameData::BossChallengeNumber();
    case CurrentChallengeType::UnblockChallenge: return ChallengeDataManager::UnblockChallengeNumber();
    }
    throw engine::OutOfRange("challengeType", challengeType);
}

void GameManager::LevelCompleteNextButtonClick()
{
    // 1. A boss challenge every third number.
    const int n = GetCurrentChallengeTypeCurrentNumber();
    if (n > 0 && n % CommonGameData::BossChallengeInterval == 0) {
        Show_Popup(Popup::BossChallengeStart, true);
        return;
    }
    // 2. Ended rents: both tests run; both ended share one popup.
    const bool carEnded = ThemeSavedDataManager::CheckCarThemeNumber();
    const bool sceneEnded = ThemeSavedDataManager::CheckSceneThemeNumber();
    if (carEnded || sceneEnded) return;
    // 3. The rent offer.
    const int completed = CommonGameData::CurrentCompletedLevel();
    if (completed >= 10 && completed % CommonGameData::CarAndSceneThemeRewardInterval == 0 && CheckAndShowCarSceneThemeReward())
        return;
    // 4, 5. An interstitial, and at once the next board under it.
    switch (challengeType) {
    case CurrentChallengeType::UnblockChallenge:
        ShowInterstitial("LevelComplete");
        PlayUnblockCarChallenge();
        return;
    case CurrentChallengeType::Level:
        ShowInterstitial("LevelComplete");
        GamePlay::GamePlayManager::Reset_Level();
        return;
    case CurrentChallengeType::BossChallenge: break;
    }
    throw engine::OutOfRange("challengeType", challengeType);
}

void GameManager::PlayUnblockCarChallenge()
{
    challengeType = CurrentChallengeType::UnblockChallenge;
    currentChallengeNumber = ChallengeDataManager::UnblockChallengeNumber();
    SceneController::LoadEnvironmentScene(ThemeSavedDataManager::EnvironmentThemeNumber(), [] {
        GameManager* game = Instance.get();
        if (!game) return;
        game->HideAllPopUp();
        game->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
        if (auto* screen = GamePlay::GamePlayController::Instance()) screen->Reset_Level();
    });
}

bool GameManager::CheckAndShowCarSceneThemeReward()
{
    using Rent = CarSceneRentRewardData;
    const auto rentedRecently = [](ItemType kind) {
        return engine::Time::Now() - Rent::GetLastOpenDate(kind) < Rent::kRentPeriod;
    };
    // 1-3. The first kind, unless all of it is owned or one of it is on rent.
    const ItemType first = Rent::CarSceneThemeRewardItemTypeNumber() == 2 ? ItemType::Car : ItemType::Environment;
    ItemType kind = first;
    if (ThemeSavedDataManager::IsAllItemUnlocked(first) || rentedRecently(first)) {
        Rent::IncreaseCarSceneThemeRewardItemNumber();
        kind = first == ItemType::Car ? ItemType::Environment : ItemType::Car;
    }
    const auto noOffer = [] {
        Rent::IncreaseCarSceneThemeRewardItemNumber();
        return false;
    };
    // 4, 5.
    if (ThemeSavedDataManager::IsAllItemUnlocked(kind)) return noOffer();
    if (engine::Time::Now() - Rent::GetLastOpenDate(kind) <= Rent::kRentPeriod) return noOffer();
    // 6, 7. The themes not owned, without the one rented last.
    const auto items = ThemeSelection::ThemeCatalogue::GetCategoryItems(kind);
    const auto owned = ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(kind);
    std::vector<int> candidates;
    for (int theme = 1; theme <= static_cast<int>(items.size()); ++theme)
        if (std::find(owned.begin(), owned.end(), theme) == owned.end() && theme != Rent::GetLastRentItem(kind))
            candidates.push_back(theme);
    if (candidates.empty()) return noOffer();
    // 8. One of them, at random.
    const int chosen = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const auto entry = ThemeSelection::ThemeCatalogue::GetItem(kind, chosen);
    if (!entry) return noOffer();
    offeredRentItem = *entry;
    Show_Popup(Popup::LevelCompleteCarSceneRentPopUp, true);
    if (engine::GameObject* popup = GeneralDataManager::ActivePopUpObj.get())
        if (auto* receiver = popup->GetComponent<RentOfferReceiver>()) receiver->SetShopItemData(*entry);
    Rent::IncreaseCarSceneThemeRewardItemNumber();
    return true;
}

void GameManager::Show_Rate_Popup()
{
    // 1, 2. Never among the first three requests of a run, offline or once rated.
    ++ratePopUpLevel;
    if (!Is_Internet_Available() || GeneralDataManager::userGiveRating() || ratePopUpLevel < 4) return;
    // 3-5. At most once every three days; the first time two days after the first request.
    const TimePoint now = engine::Time::Now();
    if (!PrefManager::HasKey(kLastRateShowDate))
        PrefManager::SetString(kLastRateShowDate, FormatPointInTime(now - std::chrono::hours(24)));
    const std::string stored = PrefManager::GetString(kLastRateShowDate);
    if (!stored.empty()) {
        // A date that cannot be read counts as long ago.
        if (const auto last = ParsePointInTime(stored)) {
            const auto days = std::chrono::duration_cast<std::chrono::hours>(now - *last).count() / 24;
            if (std::abs(days) < 3) return;
        }
    }
    // 6.
    PrefManager::SetString(kLastRateShowDate, FormatPointInTime(now));
    Show_Popup(Popup::RateUsPopUp, false);
}

}  // namespace Manager
