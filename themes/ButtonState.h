#pragma once
// The look of a theme card, and how it follows from rent, selection and ownership.
#include <cstdint>

#include "themes/ShopItemData.h"

namespace ThemeSelection {

enum class ButtonState : std::int32_t {
    Empty = 0,  // a card that has not been styled yet
    SelectedFor24Hours = 1,
    NotSelectedFor24Hours = 2,
    Locked = 3,
    Unlocked = 4,
    Selected = 5,
};

// The state of theme `number` of `type` on a screen whose selected theme of that category is
// `selectedNumber`. A running rent comes first, then the selection, then ownership: a selected
// theme shows as Selected even when it is not owned (a rent that has ended but not yet been handled).
ButtonState DeriveButtonState(ItemType type, int number, int selectedNumber);

const char* ToString(ButtonState state);

}  // namespace ThemeSelection
