#pragma once
// The icons of the sister games, drawn in code as flat shapes on a bright rounded tile, one
// recipe per icon file of content/SisterGames/Icons.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace promo {

inline constexpr int kIconSize = 256;

// The icon files there are recipes for, in catalogue order.
std::span<const std::string_view> IconFiles();
// kIconSize x kIconSize RGBA8, rows from the top; none for a file without a recipe.
std::optional<std::vector<std::uint8_t>> DrawIcon(std::string_view file);

}  // namespace promo
