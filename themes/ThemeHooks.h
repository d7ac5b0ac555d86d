#pragma once
// What the theme store asks of the screens without knowing them. Each hook is set by the
// component that can serve it, for as long as it can, and cleared when it goes.
#include <functional>

#include "themes/ShopItemData.h"

namespace ThemeSelection {

struct ThemeHooks {
    // Shows the rent-finished popup when none is present (closing the open popup only when the
    // theme screen is not open) and hands it the catalogue entry of a theme whose rent has ended,
    // as a car or a scene by the entry's itemType. The popup ends the rent. Set by the game manager.
    static inline std::function<void(const ShopItemData& endedTheme)> showRentTimeFinished;

    // Re-reads the selected theme of the shown tab and restyles its cards. Set by the theme
    // screen while it is open.
    static inline std::function<void()> refreshThemeScreen;
};

}  // namespace ThemeSelection
