#pragma once
// The theme shop's card pictures, drawn from the themes' own models: a car theme's cars, an
// environment's scene round a small board, a road theme's pieces, a trail behind a car, a
// pedestrian figure. One 256 x 256 PNG per catalogue entry, "<Category>Theme<n>.png"; all but
// the environments have a transparent background. `vornique-tool icons` writes them into
// content/ShopTheme/Icons, where the catalogue entries name them.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/ScreenCapture.h"
#include "themes/ShopItemData.h"

namespace art {

inline constexpr int kIconSize = 256;
inline constexpr const char* kIconFolder = "ShopTheme/Icons";

// "ShopTheme/Icons/CarTheme3", the resource path an entry's icon field holds.
std::string IconPath(ThemeSelection::ItemType type, int number);

// Needs a current GL ES 3 context; runs its own tool runs. None, with `error`, when the picture
// cannot be drawn.
std::optional<engine::Image> DrawThemeIcon(ThemeSelection::ItemType type, int number, int size, std::string& error);

// Every entry of every category into `folder`; the number written, or -1 (with `error`) on the
// first failure.
int WriteThemeIcons(const std::filesystem::path& folder, std::string& error);

}  // namespace art
