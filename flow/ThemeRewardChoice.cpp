/*
 * Turns the stored reward number into a theme kind and checks whether that kind is fully owned.
 */
#include "flow/ThemeRewardChoice.h"

#include "flow/CommonGameData.h"
#include "themes/ThemeSavedDataManager.h"

namespace Manager {

ThemeSelection::ItemType GetThemeTypeToUnlock()
{
    // Any number but 2, 0 included, gives road.
    return CommonGameData::ThemeRewardItemTypeNumber() == 2 ? ThemeSelection::ItemType::Trail : ThemeSelection::ItemType::Road;
}

bool CanThemeRewardShow() { return !ThemeSelection::ThemeSavedDataManager::IsAllItemUnlocked(GetThemeTypeToUnlock()); }

}  // namespace Manager
