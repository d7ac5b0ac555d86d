#pragma once
// The theme cards' templates, one per category, which the card spawner copies into a tab's list.
// A card is a tile that is pressed as a whole: the theme's picture, its name and description,
// and the badges of its state (price, lock, selected, rented with its countdown).
#include <string>

#include "platform/core/MathUtil.h"
#include "themes/ShopItemData.h"

namespace ThemeSelection {

// "Prefab/ThemeCard/Car", ...
std::string CardTemplate(ItemType type);
inline constexpr engine::Vec2 kCardSize{186.f, 204.f};

// Registers the five templates with the engine and the asset catalogue.
void RegisterThemeCardTemplates();

}  // namespace ThemeSelection
