#pragma once
// Resource paths name files inside the content folder: "Data/LevelData/Level0",
// "ShopTheme/CarThemeShopItem". They use "/" between parts, and may not leave the folder: an
// absolute path, a ".." part, a "\" or a zero byte is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ResourcePathCheck {
    std::optional<std::filesystem::path> relative;  // set when the path is acceptable
    std::string problem;                            // why it is not, otherwise
};

// allowEmpty: "" names the content folder itself (whole-folder reads only).
ResourcePathCheck CheckResourcePath(std::string_view path, bool allowEmpty);

// The path in quotes for a log line, control bytes written as \xNN so the line stays one line.
std::string QuoteResourcePath(std::string_view path);

}  // namespace engine
