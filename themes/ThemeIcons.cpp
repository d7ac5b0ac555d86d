/*
 * Turns a catalogue entry into a card's sprite, falling back to a shared icon when its picture
 * cannot be loaded.
 */
#include "themes/ThemeIcons.h"

#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "screens/kit/Art.h"

namespace ThemeSelection {

engine::ui::Sprite ThemeIcons::SpriteFor(const ShopItemData& entry)
{
    if (!entry.icon.empty())
        if (auto picture = engine::TextureCache::Load(entry.icon)) {
            // Carries just the picture's name and pixel size; the loaded picture itself is not
            // stored in it.
            engine::ui::Sprite sprite;
            sprite.name = entry.icon;
            sprite.size = {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
            return sprite;
        }
    engine::Log::Error(std::string("[ThemeIcons] ") + ToString(entry.itemType) + " theme " + std::to_string(entry.index) +
                       " has no picture of its own; its card shows the shop icon");
    return Screens::Kit::Sprites::IconSprite(Screens::Kit::Icon::Shop);
}

}  // namespace ThemeSelection
