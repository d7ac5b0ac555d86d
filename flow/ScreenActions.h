#pragma once
// What the game manager asks of the open popup or screen without knowing its type. A popup or
// screen component takes on the side it answers.
#include "themes/ShopItemData.h"

namespace Manager {

// Popups whose own home or back action answers the back key.
class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};

// The screen shown under the popups (the in-level screen).
class ScreenActions {
public:
    virtual ~ScreenActions() = default;
    virtual void CloseThisScreen() = 0;
    virtual void OnEscape() = 0;
    // Draws the eye to the screen's counters once the loading overlay has gone.
    virtual void PlayHighLightAnimation() = 0;
};

// The rent offer popup, given the theme it offers.
class RentOfferReceiver {
public:
    virtual ~RentOfferReceiver() = default;
    virtual void SetShopItemData(const ThemeSelection::ShopItemData& item) = 0;
};

// The rent-finished popup, given a rented theme whose time ran out: it shows the theme with its
// offer to buy it and ends the rent. A second ended theme joins the one already shown.
class RentEndedReceiver {
public:
    virtual ~RentEndedReceiver() = default;
    virtual void AddEndedTheme(const ThemeSelection::ShopItemData& item) = 0;
};

}  // namespace Manager
