/*
 * Sells a hint for coins or for a rewarded video. Both ways end in GiveHint: the coin path calls
 * it directly after deducting the price, the video path through the reward handler registered in
 * Awake.
 */
#include "screens/GetHintPopUpController.h"

#include <string>

#include "ads/AdsManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"

namespace Screens {

void GetHintPopUpController::Awake()
{
    Ads::AdsManager::SetRewardHandler(kRewardKind, *this, [this] { GiveHint(); });
    if (auto* text = coinText.get()) text->SetText(std::to_string(_hintPrice));
    if (auto* text = walletText.get()) text->SetText("You have " + std::to_string(Manager::CommonGameData::Coin()));
}

void GetHintPopUpController::GetHintByCash()
{
    auto* game = Manager::GameManager::Instance.get();
    // A balance equal to the price is enough: with 250 coins the hint is bought and 0 remain, with
    // 249 only the toast appears and the popup stays open.
    if (Manager::CommonGameData::Coin() < _hintPrice) {
        if (game) game->NotEnoughCoinToast();
        return;
    }
    // Deducted before GiveHint, because that call closes and destroys this popup.
    Manager::CommonGameData::DeductCoin(_hintPrice);
    GiveHint();
}

void GetHintPopUpController::GetHintByVideo()
{
    if (auto* ads = Ads::AdsManager::inst.get()) ads->RequestAndLoadRewardedAd(kRewardKind);
}

void GetHintPopUpController::GiveHint()
{
    if (auto* sound = Audio::SoundManager::inst.get()) sound->Play("EventSound");
    auto* game = Manager::GameManager::Instance.get();
    if (game) game->MakeToast("Hint Purchase Successful!");
    if (auto* board = GamePlay::LevelGenerator::Instance()) board->UnlockCarGive_Hint();
    // Last: closing destroys this popup at once.
    if (game) game->Hide_Popup();
}

void GetHintPopUpController::CloseButtonClick()
{
    if (auto* game = Manager::GameManager::Instance.get()) game->Hide_Popup();
}

}  // namespace Screens
