#pragma once
// The theme catalogue: one entry per theme under "ShopTheme/<Category>ThemeShopItem", each named
// "<Category>Theme<number>" with the same number in its `index`.
#include <optional>
#include <string>
#include <vector>

#include "themes/ShopItemData.h"

namespace ThemeSelection {

class ThemeCatalogue {
public:
    // "ShopTheme/CarThemeShopItem"
    static std::string CategoryFolder(ItemType type);
    // "ShopTheme/CarThemeShopItem/CarTheme3"
    static std::string ItemPath(ItemType type, int number);

    // Every readable entry of the category, in ascending `index`. An entry that cannot be read,
    // or whose category or number disagrees with its name, is left out with one log line.
    static std::vector<ShopItemData> GetCategoryItems(ItemType type);
    // One entry by number; none (and one log line) when it is missing or does not match its name.
    static std::optional<ShopItemData> GetItem(ItemType type, int number);

    // Ascending `index`; entries with the same index keep their order.
    static void SortByIndex(std::vector<ShopItemData>& items);
};

}  // namespace ThemeSelection
