/*
 * Sells one theme for coins. SetData stores the entry that OnBuy later charges for and unlocks, so
 * it has to run first. A purchase ends in the animator's Play trigger, and Awake exposes the
 * particle burst by name so that an animation can start it.
 */
#include "screens/ThemeUnlockAfterRentController.h"

#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "screens/ThemePopupParts.h"
#include "sound/SoundManager.h"
#include "themes/ThemeSavedDataManager.h"
#include "themes/ThemeSelectionScreenController.h"

namespace Screens {

void ThemeUnlockAfterRentController::Awake()
{
    Expose("PlayParticleSystem", [this] { PlayParticleSystem(); });
}

void ThemeUnlockAfterRentController::SetData(const ThemeSelection::ShopItemData& entry)
{
    _shopItemData = entry;
    ShowTheme(icon.get(), nameText.get(), entry);
    if (auto* text = priceText.get()) text->SetText(std::to_string(entry.coinPrice));
}

void ThemeUnlockAfterRentController::OnBuy()
{
    // One purchase per component: SetData does not clear the flag. It is set only after the coin
    // check, so a player who was short can try again.
    if (bought_) return;
    using Manager::CommonGameData;
    // An exact amount is enough: 500 coins buy a theme priced 500.
    if (CommonGameData::Coin() < _shopItemData.coinPrice) {
        if (auto* game = Manager::GameManager::Instance.get()) game->NotEnoughCoinToast();
        return;
    }
    bought_ = true;
    CommonGameData::DeductCoin(_shopItemData.coinPrice);
    ThemeSelection::ThemeSavedDataManager::Add_In_UnlockedData(_shopItemData, _shopItemData.index);
    ThemeSelection::ThemeSavedDataManager::Set_CategoryThemeNumber(_shopItemData, _shopItemData.index);
    // The selection screen is reset after the saved data has changed, and only if it has an
    // instance.
    if (auto* screen = ThemeSelection::ThemeSelectionScreenController::Instance()) {
        screen->Reset_CurrentItemCategoryTheme();
        screen->Reset_Buttons();
    }
    if (auto* sounds = Audio::SoundManager::inst.get()) sounds->Play("EventSound");
    if (auto* a = animator.get()) a->SetTrigger("Play");
}

void ThemeUnlockAfterRentController::PlayParticleSystem()
{
    if (auto* particles = _particleSystem.get()) particles->Play();
}

}  // namespace Screens
