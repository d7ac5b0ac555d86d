#pragma once
// The click of a theme card: select an owned or rented theme, buy a locked car or environment
// theme with coins, or say that a locked road, trail or pedestrian theme is won, not bought.
#include "platform/scene/Component.h"
#include "themes/ShopItemData.h"

namespace ThemeSelection {

class ShopThemeItemUiManager;

class ThemeItemButtonController : public engine::Component {
public:
    engine::Ref<ShopThemeItemUiManager> shopThemeItemUiManager;

    void OnSelectThisTheme();
    // Derives the card's state from rent, selection and ownership, and shows its look.
    void Set_Button_Ui();
    // Remembers the last owned car or environment theme the player picked, which an ended rent
    // goes back to. Rented themes and the other categories are not remembered.
    static void SetLastSelectedTheme(const ShopItemData& entry);
    bool Is_Locked() const;
    void UnLockThisTheme();
};

}  // namespace ThemeSelection
