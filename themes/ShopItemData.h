#pragma once
// One theme of the shop, as its catalogue entry describes it. The category's value names build
// stored keys and resource paths, so they keep their letters exactly ("Charecter").
#include <cstdint>
#include <string>

#include "platform/json/Record.h"

namespace ThemeSelection {

struct ShopItemData {
    enum class ItemType : std::int32_t { Car = 0, Environment = 1, Road = 2, Trail = 3, Charecter = 4 };

    ItemType itemType = ItemType::Car;
    int index = 1;  // theme number inside the category; 1 is the category's default theme
    std::string name = "Cars";
    std::string info = "Colorful Cars";
    std::string icon;  // resource path of the card picture; empty for none
    int coinPrice = 0;

    static constexpr auto fields =
        engine::Fields(engine::Field("itemType", &ShopItemData::itemType), engine::Field("index", &ShopItemData::index),
                       engine::Field("name", &ShopItemData::name), engine::Field("info", &ShopItemData::info),
                       engine::Field("icon", &ShopItemData::icon), engine::Field("coinPrice", &ShopItemData::coinPrice));
};

using ItemType = ShopItemData::ItemType;

// "Car", "Environment", "Road", "Trail", "Charecter"; an undeclared value is out of range ("itemType").
const char* ToString(ItemType type);

// The five categories in value order, for code that walks all of them.
inline constexpr ItemType allItemTypes[] = {ItemType::Car, ItemType::Environment, ItemType::Road, ItemType::Trail,
                                            ItemType::Charecter};

}  // namespace ThemeSelection
