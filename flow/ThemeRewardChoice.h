#pragma once
// The theme kind that every eighth completion offers, and whether one of that kind is left.
#include "themes/ShopItemData.h"

namespace Manager {

// Road, or trail when the reward counter says 2.
ThemeSelection::ItemType GetThemeTypeToUnlock();
// True while some theme of that kind is not owned yet.
bool CanThemeRewardShow();

}  // namespace Manager
