#pragma once
// The pictures on the theme cards: the picture each catalogue entry names, drawn from the theme's
// own models by `vornique-tool icons` into content/ShopTheme/Icons.
#include "platform/ui/Sprite.h"
#include "themes/ShopItemData.h"

namespace ThemeSelection {

class ThemeIcons {
public:
    // The entry's picture; the shop icon, and one log line, when it names none or it cannot be read.
    static engine::ui::Sprite SpriteFor(const ShopItemData& entry);
};

}  // namespace ThemeSelection
