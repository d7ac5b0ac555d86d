#pragma once
// Which themes the player owns and which one of each category is in use. Every value lives in
// the store and is read afresh on each call.
//
// Owned themes: one list per category under "<Category>UnlockedData", a compact JSON array in the
// order the themes were added ([1,4,2]), each once. A missing list reads as [1]; the first
// addition stores [1,n]. Theme 1 of every category is always owned. A stored list that is not a
// JSON array of integers reads as missing (logged once); one that repeats a number reads with the
// number once.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "themes/ShopItemData.h"

namespace Manager {
struct GameData;
}

namespace ThemeSelection {

class ThemeSavedDataManager {
public:
    // The selected theme of each category (1 while never set). A rented theme is selected by
    // writing its number here; the rent expiry checks put the earlier number back.
    static int CarThemeNumber();
    static void SetCarThemeNumber(int value);
    static int EnvironmentThemeNumber();
    static void SetEnvironmentThemeNumber(int value);
    static int RoadThemeNumber();
    static void SetRoadThemeNumber(int value);
    static int TrailThemeNumber();
    static void SetTrailThemeNumber(int value);
    static int CharecterThemeNumber();
    static void SetCharecterThemeNumber(int value);
    // The selected number of a category.
    static int Get_CategoryThemeNumber(ItemType type);
    // Writes number into the selected number of item's category.
    static void Set_CategoryThemeNumber(const ShopItemData& item, int number);

    // "CarUnlockedData", ...
    static std::string GetKeyName(ItemType type);
    // A copy of the stored list; changing it changes nothing stored.
    static std::vector<int> Get_Unlocked_List_For_Current_Category(ItemType type);
    static bool Is_Theme_Locked(ItemType type, int number);
    // Appends number to the category's list unless it is there already. A car or environment
    // theme that is on rent stops being rented once it is owned. Leaves the selection alone.
    static void Add_In_UnlockedData(const ShopItemData& item, int number);
    // True when every theme of the catalogue is owned.
    static bool IsAllItemUnlocked(ItemType type);
    static bool IsAllItemUnlocked(ItemType type, std::span<const ShopItemData> items);

    // The rent expiry checks, for the car rent and the environment rent. When the rent has run
    // 24 hours or more: the rent-finished popup is shown with the ended theme, the selection goes
    // back to the last selected owned theme, and the check returns true. Without a catalogue
    // entry or a popup to show it, the rent ends quietly (one log line), the selection still goes
    // back and the check returns false, so the caller carries on as if nothing had been rented.
    static bool CheckCarThemeNumber();
    static bool CheckSceneThemeNumber();

    // Takes the car and environment selection over from the earlier save format.
    static void SetOldData(const Manager::GameData& gameData);

    // A rented theme's time ran out: its listener (the game manager) shows the rent-finished
    // popup with the theme's catalogue entry, and the popup ends the rent. With no listener the
    // rent ends without the popup.
    static inline engine::Signal<const ShopItemData&> onRentEnded{"rent ended"};
    // The selected theme of a category changed behind the theme screen's back (a rent ended).
    static inline engine::Signal<> onSelectionReverted{"selection reverted"};
};

}  // namespace ThemeSelection
