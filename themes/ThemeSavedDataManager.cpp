/*
 * Keeps theme selections and owned lists in the preferences store, with no copy in memory, and
 * ends car and environment rents that have run out. The selection accessors share GetNumber and
 * SetNumber, while ownership questions go through Get_Unlocked_List_For_Current_Category, which
 * turns a missing or unreadable list into the default one. CheckRentEnded ties the selection to
 * the rent record: it hands the ended theme to the popup or removes the rent itself, then puts the
 * earlier selection back and signals the change.
 */
#include "themes/ThemeSavedDataManager.h"

#include <algorithm>

#include "flow/CarSceneRentRewardData.h"
#include "flow/CommonGameData.h"
#include "flow/GameData.h"
#include "flow/PrefManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/json/JsonWrite.h"
#include "themes/ThemeCatalogue.h"
#include "themes/UnreadableStoredValue.h"

namespace ThemeSelection {
namespace {

using Manager::CarSceneRentRewardData;
using Manager::PrefManager;

// Passed into the selection keys as well as the log lines, so it is not just a label: changing it
// can lose saved selections.
constexpr const char* kOwner = "ThemeSavedDataManager";

// Earlier saves could list a theme twice; each counts once, where it first appeared.
std::vector<int> WithoutRepeats(std::vector<int> numbers)
{
    // The order of first appearance is kept: [1,4,1,2,4] becomes [1,4,2].
    std::vector<int> kept;
    for (int n : numbers)
        if (std::find(kept.begin(), kept.end(), n) == kept.end()) kept.push_back(n);
    return kept;
}

std::string Key(const char* name) { return Manager::CommonGameData::GetKeyName(kOwner, name); }

int GetNumber(const char* name) { return PrefManager::GetInt(Key(name), 1); }
void SetNumber(const char* name, int value) { PrefManager::SetInt(Key(name), value); }

// The car and the environment rent differ only in these.
struct RentKind {
    ItemType type;
    // Gives the number to go back to when the rent ends.
    int (*lastSelected)();
    void (*setSelected)(int);
};

// Returns true only when a listener was sent the theme; no rent, a running rent and a quiet end
// all give false.
bool CheckRentEnded(const RentKind& kind)
{
    const auto rent = CarSceneRentRewardData::GetRentItem(kind.type);
    if (rent.Index == CarSceneRentRewardData::kNoRent) return false;
    // At exactly kRentPeriod the rent has ended, as only a shorter time returns here.
    if (engine::Time::Now() - CarSceneRentRewardData::GetLastOpenDate(kind.type) < CarSceneRentRewardData::kRentPeriod)
        return false;

    const std::string theme = std::string(ToString(kind.type)) + " theme " + std::to_string(rent.Index);
    bool shown = false;
    if (auto entry = ThemeCatalogue::GetItem(kind.type, rent.Index); !entry) {
        engine::Log::Warning(std::string("[") + kOwner + "] The rent of " + theme +
                             " has ended but the theme has no catalogue entry; rent ended without the popup");
    } else if (ThemeSavedDataManager::onRentEnded.listenerCount() == 0) {
        engine::Log::Warning(std::string("[") + kOwner + "] The rent of " + theme +
                             " has ended and no rent-finished popup can be shown; rent ended without it");
    } else {
        // The popup ends the rent when it receives the theme.
        ThemeSavedDataManager::onRentEnded.Invoke(*entry);
        shown = true;
    }
    // Nothing else will end a rent that no popup received; it must not stay ended-but-stored.
    if (!shown) CarSceneRentRewardData::RemoveRentItem(kind.type);

    // Done for the popup and the quiet end alike.
    kind.setSelected(kind.lastSelected());
    // Signalled after the write, so listeners that read the selection get the restored number.
    ThemeSavedDataManager::onSelectionReverted.Invoke();
    return shown;
}

}  // namespace

// Each getter and setter pair must use the same string, as it names the stored value they share.
int ThemeSavedDataManager::CarThemeNumber() { return GetNumber("CarThemeNumber"); }
void ThemeSavedDataManager::SetCarThemeNumber(int value) { SetNumber("CarThemeNumber", value); }
int ThemeSavedDataManager::EnvironmentThemeNumber() { return GetNumber("EnvironmentThemeNumber"); }
void ThemeSavedDataManager::SetEnvironmentThemeNumber(int value) { SetNumber("EnvironmentThemeNumber", value); }
int ThemeSavedDataManager::RoadThemeNumber() { return GetNumber("RoadThemeNumber"); }
void ThemeSavedDataManager::SetRoadThemeNumber(int value) { SetNumber("RoadThemeNumber", value); }
int ThemeSavedDataManager::TrailThemeNumber() { return GetNumber("TrailThemeNumber"); }
void ThemeSavedDataManager::SetTrailThemeNumber(int value) { SetNumber("TrailThemeNumber", value); }
int ThemeSavedDataManager::CharecterThemeNumber() { return GetNumber("CharecterThemeNumber"); }
void ThemeSavedDataManager::SetCharecterThemeNumber(int value) { SetNumber("CharecterThemeNumber", value); }

int ThemeSavedDataManager::Get_CategoryThemeNumber(ItemType type)
{
    switch (type) {
    case ItemType::Car: return CarThemeNumber();
    case ItemType::Environment: return EnvironmentThemeNumber();
    case ItemType::Road: return RoadThemeNumber();
    case ItemType::Trail: return TrailThemeNumber();
    case ItemType::Charecter: return CharecterThemeNumber();
    }
    throw engine::OutOfRange("itemType", type);
}

void ThemeSavedDataManager::Set_CategoryThemeNumber(const ShopItemData& item, int number)
{
    // Only the category is taken from item; its index plays no part, so number may be another
    // theme.
    switch (item.itemType) {
    case ItemType::Car: SetCarThemeNumber(number); return;
    case ItemType::Environment: SetEnvironmentThemeNumber(number); return;
    case ItemType::Road: SetRoadThemeNumber(number); return;
    case ItemType::Trail: SetTrailThemeNumber(number); return;
    case ItemType::Charecter: SetCharecterThemeNumber(number); return;
    }
    throw engine::OutOfRange("itemType", item.itemType);
}

// Built from ToString, so renaming a category there would leave its saved list behind under the
// old key.
std::string ThemeSavedDataManager::GetKeyName(ItemType type) { return std::string(ToString(type)) + "UnlockedData"; }

std::vector<int> ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType type)
{
    const std::string key = GetKeyName(type);
    // Nothing is written here: the store gets its first list from Add_In_UnlockedData.
    if (!PrefManager::HasKey(key)) return {1};
    const std::string text = PrefManager::GetString(key);
    try {
        return WithoutRepeats(engine::ReadJson<std::vector<int>>(text));
    } catch (const engine::JsonError& error) {
        // The list cannot be trusted for any theme, so only the default theme counts as owned;
        // the next addition writes a fresh list over it.
        ReportUnreadableStoredValue(kOwner, key, text, error.what(), "[1]");
        return {1};
    }
}

bool ThemeSavedDataManager::Is_Theme_Locked(ItemType type, int number)
{
    // Answered without the list, which need not hold 1: a stored [4,2] is returned as it stands.
    if (number == 1) return false;
    const auto owned = Get_Unlocked_List_For_Current_Category(type);
    return std::find(owned.begin(), owned.end(), number) == owned.end();
}

void ThemeSavedDataManager::Add_In_UnlockedData(const ShopItemData& item, int number)
{
    // A theme already owned is not listed again: the list says which themes are owned, once each.
    auto owned = Get_Unlocked_List_For_Current_Category(item.itemType);
    // With no list stored, adding 4 writes [1,4]; adding 4 again writes nothing.
    if (std::find(owned.begin(), owned.end(), number) == owned.end()) {
        owned.push_back(number);
        PrefManager::SetString(GetKeyName(item.itemType), engine::WriteJson(owned));
    }

    // Reached even when the number was already listed. The list is stored first, so a rented theme
    // is owned before its rent goes.
    switch (item.itemType) {
    case ItemType::Road:
    case ItemType::Trail:
    case ItemType::Charecter: return;
    case ItemType::Car:
    case ItemType::Environment: {
        // A theme bought or won while on rent is owned now; its rent ends at once.
        const auto rent = CarSceneRentRewardData::GetRentItem(item.itemType);
        // With theme 5 on rent, adding 3 leaves the rent running and adding 5 ends it.
        if (rent.Index != CarSceneRentRewardData::kNoRent && rent.Index == number)
            CarSceneRentRewardData::RemoveRentItem(item.itemType);
        return;
    }
    }
    throw engine::OutOfRange("itemType", item.itemType);
}

bool ThemeSavedDataManager::IsAllItemUnlocked(ItemType type)
{
    const auto items = ThemeCatalogue::GetCategoryItems(type);
    return IsAllItemUnlocked(type, items);
}

bool ThemeSavedDataManager::IsAllItemUnlocked(ItemType type, std::span<const ShopItemData> items)
{
    // Every theme of the catalogue owned, whatever else the list holds.
    const auto owned = Get_Unlocked_List_For_Current_Category(type);
    // Owning [2,3,9] covers a catalogue of 1, 2 and 3, while [1,2] does not. An empty span gives
    // true.
    return std::all_of(items.begin(), items.end(), [&owned](const ShopItemData& item) {
        return item.index == 1 || std::find(owned.begin(), owned.end(), item.index) != owned.end();
    });
}

bool ThemeSavedDataManager::CheckCarThemeNumber()
{
    // The three values must belong to the same category, or one rent's end would overwrite the
    // other's selection.
    return CheckRentEnded({ItemType::Car, &CarSceneRentRewardData::LastSelectedCar, &SetCarThemeNumber});
}

bool ThemeSavedDataManager::CheckSceneThemeNumber()
{
    return CheckRentEnded({ItemType::Environment, &CarSceneRentRewardData::LastSelectedScene, &SetEnvironmentThemeNumber});
}

void ThemeSavedDataManager::SetOldData(const Manager::GameData& gameData)
{
    // Overwrites whatever is selected now; the road, trail and pedestrian selections are left
    // alone.
    SetCarThemeNumber(gameData.CarThemeNumber);
    SetEnvironmentThemeNumber(gameData.EnvironmentThemeNumber);
}

}  // namespace ThemeSelection
