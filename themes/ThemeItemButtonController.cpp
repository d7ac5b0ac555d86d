/*
 * Handles a press on a theme card and derives the card's look. A press either selects a theme that
 * is usable now, buys a locked one with coins, or stops with a toast. The selection is saved
 * before the screen is told to refresh, and both successful paths end by recording the theme to
 * return to after a rent. Cards and the screen are looked up at each call, and a missing one is
 * tolerated.
 */
#include "themes/ThemeItemButtonController.h"

#include "flow/CarSceneRentRewardData.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "themes/ButtonState.h"
#include "themes/ShopThemeItemUiManager.h"
#include "themes/ThemeSavedDataManager.h"
#include "themes/ThemeSelectionScreenController.h"

namespace ThemeSelection {

using Manager::CarSceneRentRewardData;

namespace {

// The category as the player reads it: the value name, except the pedestrians' misspelt one.
std::string LockedToast(ItemType type)
{
    return std::string(type == ItemType::Charecter ? "Pedestrian" : ToString(type)) + " Is Locked!";
}

}  // namespace

void ThemeItemButtonController::OnSelectThisTheme()
{
    ShopThemeItemUiManager* card = shopThemeItemUiManager.get();
    ThemeSelectionScreenController* screen = ThemeSelectionScreenController::Instance();
    if (!card || !screen) return;
    // A copy, so the same entry serves every step below whatever the screen's refresh does to the
    // card.
    const ShopItemData entry = card->shopItemData;
    const int n = entry.index;
    // Rent is asked first because a rented theme may still be locked; it must be selectable
    // without being paid for.
    if (CarSceneRentRewardData::ItemIsActivatedFor24Hour(entry.itemType, n) || !Is_Locked()) {
        // Owned or on rent: select it, unless it already is.
        if (n == screen->currentItemCategoryTheme) return;
        ThemeSavedDataManager::Set_CategoryThemeNumber(entry, n);
        screen->Reset_CurrentItemCategoryTheme();
        screen->Reset_Buttons();
        screen->OnThemeSelected(entry);
    } else {
        // Locked.
        Manager::GameManager* game = Manager::GameManager::Instance.get();
        switch (entry.itemType) {
        case ItemType::Road:
        case ItemType::Trail:
        case ItemType::Charecter:
            // Won by videos and level rewards, not bought.
            if (game) game->MakeToast(LockedToast(entry.itemType));
            return;
        case ItemType::Car:
        case ItemType::Environment:
            // A balance equal to the price is enough: 500 coins buy a theme at 500. Too few leave
            // the coins, the lock and the remembered theme as they were.
            if (Manager::CommonGameData::Coin() < entry.coinPrice) {
                if (game) game->NotEnoughCoinToast();
                return;
            }
            Manager::CommonGameData::DeductCoin(entry.coinPrice);
            screen->Unlock_Item(n, entry);
            break;
        }
    }
    SetLastSelectedTheme(entry);
}

void ThemeItemButtonController::Set_Button_Ui()
{
    ShopThemeItemUiManager* card = shopThemeItemUiManager.get();
    ThemeSelectionScreenController* screen = ThemeSelectionScreenController::Instance();
    if (!card) return;
    // Without a screen the saved number stands in, so a card can still be styled.
    const int selected =
        screen ? screen->currentItemCategoryTheme : ThemeSavedDataManager::Get_CategoryThemeNumber(card->shopItemData.itemType);
    card->Apply(DeriveButtonState(card->shopItemData.itemType, card->shopItemData.index, selected));
}

void ThemeItemButtonController::SetLastSelectedTheme(const ShopItemData& entry)
{
    // With car 2 remembered, picking rented car 4 leaves 2 in place, so the rent's end has an
    // owned theme to go back to.
    if (CarSceneRentRewardData::ItemIsActivatedFor24Hour(entry.itemType, entry.index)) return;
    switch (entry.itemType) {
    case ItemType::Environment: CarSceneRentRewardData::SetLastSelectedScene(entry.index); return;
    case ItemType::Car: CarSceneRentRewardData::SetLastSelectedCar(entry.index); return;
    case ItemType::Road:
    case ItemType::Trail:
    case ItemType::Charecter: return;
    }
}

bool ThemeItemButtonController::Is_Locked() const
{
    const ShopThemeItemUiManager* card = shopThemeItemUiManager.get();
    // A missing card reads as not locked, so callers check for the card themselves.
    return card && ThemeSavedDataManager::Is_Theme_Locked(card->shopItemData.itemType, card->shopItemData.index);
}

// Neither checks nor deducts coins, unlike the purchase in OnSelectThisTheme.
void ThemeItemButtonController::UnLockThisTheme()
{
    ShopThemeItemUiManager* card = shopThemeItemUiManager.get();
    if (ThemeSelectionScreenController* screen = ThemeSelectionScreenController::Instance(); card && screen)
        screen->Unlock_Item(card->shopItemData.index, card->shopItemData);
}

}  // namespace ThemeSelection
