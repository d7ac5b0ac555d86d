/*
 * Builds resource paths for themes and reads their JSON entries, either a whole category's folder
 * or one numbered entry. Both routes form names with the same helper and pass what they read
 * through the same check of category and number, so they accept the same entries. Nothing is
 * cached here: each call goes back to the engine's resources.
 */
#include "themes/ThemeCatalogue.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"

namespace ThemeSelection {
namespace {

std::string EntryName(ItemType type, int number) { return std::string(ToString(type)) + "Theme" + std::to_string(number); }

std::string_view LastPart(std::string_view path)
{
    // "ShopTheme/CarThemeShopItem/CarTheme3" gives "CarTheme3"; a path without a slash is its own
    // last part. The result is a view into the caller's text, which must outlive it.
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// An entry must sit where its category and number say; otherwise a one-entry read by number
// and the whole-folder read would disagree about which theme it is.
bool MatchesItsName(const ShopItemData& entry, ItemType type, std::string_view path)
{
    // The name is rebuilt from the entry's own index and compared whole: a CarTheme3 whose index
    // is 4 builds "CarTheme4" and fails, and so would a file named CarTheme03.
    if (entry.itemType == type && LastPart(path) == EntryName(type, entry.index)) return true;
    engine::Log::Warning("[ThemeCatalogue] " + std::string(path) + ": itemType " +
                         std::to_string(static_cast<int>(entry.itemType)) + " and index " + std::to_string(entry.index) +
                         " do not match the entry's name; entry left out");
    return false;
}

}  // namespace

std::string ThemeCatalogue::CategoryFolder(ItemType type)
{
    const std::string category = ToString(type);
    return "ShopTheme/" + category + "ThemeShopItem";
}

std::string ThemeCatalogue::ItemPath(ItemType type, int number) { return CategoryFolder(type) + "/" + EntryName(type, number); }

std::vector<ShopItemData> ThemeCatalogue::GetCategoryItems(ItemType type)
{
    std::vector<ShopItemData> items;
    for (const auto& resource : engine::Resources::LoadAll(CategoryFolder(type))) {
        // Caught per entry, so one malformed file costs only itself and the rest of the category
        // still loads.
        try {
            ShopItemData entry = engine::ReadJson<ShopItemData>(resource.text);
            if (MatchesItsName(entry, type, resource.path)) items.push_back(std::move(entry));
        } catch (const engine::JsonError& error) {
            engine::Log::Warning("[ThemeCatalogue] " + resource.path + ": " + error.what() + "; entry left out");
        }
    }
    SortByIndex(items);
    return items;
}

std::optional<ShopItemData> ThemeCatalogue::GetItem(ItemType type, int number)
{
    const std::string path = ItemPath(type, number);
    auto entry = engine::Resources::LoadRecord<ShopItemData>(path);
    if (!entry || !MatchesItsName(*entry, type, path)) return std::nullopt;
    return entry;
}

void ThemeCatalogue::SortByIndex(std::vector<ShopItemData>& items)
{
    // Indices compare as numbers, so theme 10 follows theme 9, which an ordering by name would not
    // give.
    std::stable_sort(items.begin(), items.end(), [](const ShopItemData& a, const ShopItemData& b) { return a.index < b.index; });
}

}  // namespace ThemeSelection
