/*
 * Maps a shop category to its fixed name, which other code uses in keys and object names.
 */
#include "themes/ShopItemData.h"

#include "platform/core/Errors.h"

namespace ThemeSelection {

const char* ToString(ItemType type)
{
    switch (type) {
    case ItemType::Car: return "Car";
    case ItemType::Environment: return "Environment";
    case ItemType::Road: return "Road";
    case ItemType::Trail: return "Trail";
    case ItemType::Charecter: return "Charecter";
    }
    // Reached only by a number cast to the enum that matches no category.
    throw engine::OutOfRange("itemType", type);
}

}  // namespace ThemeSelection
