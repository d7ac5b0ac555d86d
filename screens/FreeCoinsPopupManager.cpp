/*
 * Pays coins for a rewarded video. Awake registers Give_FreeCoin under kRewardKind, the watch
 * button requests a video with the same kind, and the reward callback then adds the coins. The
 * text and the payment both take their amount from FreeCoins, so they agree as long as the setting
 * does not change in between.
 */
#include "screens/FreeCoinsPopupManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "platform/ui/Text.h"

namespace Screens {

namespace {

int FreeCoins()
{
    const auto* data = Manager::GeneralDataManager::Instance.get();
    // Without loaded game data the amount falls back to the default in a fresh GameSettings.
    return data ? data->watchVideoCoin : Manager::GameSettings{}.watchVideoCoin;
}

}  // namespace

std::string FreeCoinsPopupManager::InfoFor(int coins) { return "Watch an Ad to earn +" + std::to_string(coins) + "coins"; }

void FreeCoinsPopupManager::Awake()
{
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { Give_FreeCoin(); });
    if (auto* text = infoText.get()) text->SetText(InfoFor(FreeCoins()));
}

void FreeCoinsPopupManager::Watch_Video_Ad_Button_Click()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

void FreeCoinsPopupManager::Give_FreeCoin() { Manager::CommonGameData::AddCoinWithAnimation(FreeCoins()); }

void FreeCoinsPopupManager::Close_Popup_Button_Click()
{
    if (auto* game = Manager::GameManager::Instance.get()) {
        game->Play_Click_Sound();
        game->Hide_Popup();
    }
}

void FreeCoinsPopupManager::OnDestroy()
{
    // Runs however the popup was closed, whether or not a video was watched.
    if (auto* ads = Ads::AdsManager::inst.get()) ads->ShowInterstitialAd("Show_Loded", nullptr);
}

}  // namespace Screens
