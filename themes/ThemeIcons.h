#pragma once
// The pictures on the theme cards. A catalogue entry may name a picture of its own; otherwise the
// theme's own models are painted (ThemeIconPainter), once per theme, and kept in the texture
// cache under "UI/ThemeIcon/<Category>Theme<number>". Which models show a theme is told by the
// part of the game that builds the themes' templates.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"
#include "themes/ShopItemData.h"
#include "themes/ThemeIconPainter.h"

namespace ThemeSelection {

class ThemeIcons {
public:
    // The models of theme `number` of a category, as the picture shows them.
    using ModelSource = std::function<std::vector<IconPart>(int number)>;

    static void SetModelSource(ItemType type, ModelSource source, IconView view = {});
    static bool HasModelSource(ItemType type);

    // "UI/ThemeIcon/CarTheme3"
    static std::string PaintedPath(ItemType type, int number);
    // The card picture of a theme: the entry's own picture when it names one that exists, else
    // the painted one (painted now on the first ask). With nothing to paint from: the shop icon,
    // and one log line.
    static engine::ui::Sprite SpriteFor(const ShopItemData& entry);
    // True when the card picture of the theme is ready without painting.
    static bool IsPainted(const ShopItemData& entry);
    // Forgets every painted picture (their models changed).
    static void Forget();
};

}  // namespace ThemeSelection
