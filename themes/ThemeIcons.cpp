#include "themes/ThemeIcons.h"

#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "screens/kit/Art.h"

namespace ThemeSelection {
namespace {

struct Source {
    ThemeIcons::ModelSource models;
    IconView view;
};

// The sources and the pictures painted from them: one of the engine's documented single
// instances, filled as the game's content is registered.
struct Registry {
    std::map<ItemType, Source> sources;
    std::map<std::string, engine::TextureRef> painted;
};
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

engine::ui::Sprite SpriteOf(const std::string& path, const engine::Texture& texture)
{
    engine::ui::Sprite sprite;
    sprite.name = path;
    sprite.size = {static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    return sprite;
}

}  // namespace

void ThemeIcons::SetModelSource(ItemType type, ModelSource source, IconView view)
{
    TheRegistry().sources[type] = {std::move(source), view};
}

bool ThemeIcons::HasModelSource(ItemType type) { return TheRegistry().sources.count(type) > 0; }

std::string ThemeIcons::PaintedPath(ItemType type, int number)
{
    return std::string("UI/ThemeIcon/") + ToString(type) + "Theme" + std::to_string(number);
}

engine::ui::Sprite ThemeIcons::SpriteFor(const ShopItemData& entry)
{
    if (!entry.icon.empty())
        if (auto own = engine::TextureCache::Load(entry.icon)) return SpriteOf(entry.icon, *own);

    Registry& registry = TheRegistry();
    const std::string path = PaintedPath(entry.itemType, entry.index);
    auto found = registry.painted.find(path);
    if (found == registry.painted.end()) {
        const auto source = registry.sources.find(entry.itemType);
        if (source == registry.sources.end() || !source->second.models) {
            engine::Log::Error(std::string("[ThemeIcons] Nothing to paint ") + ToString(entry.itemType) + " theme " +
                               std::to_string(entry.index) + " from; its card shows the shop icon");
            return Screens::Kit::Sprites::IconSprite(Screens::Kit::Icon::Shop);
        }
        auto texture =
            std::make_shared<const engine::Texture>(PaintModel(path, source->second.models(entry.index), source->second.view));
        found = registry.painted.emplace(path, std::move(texture)).first;
    }
    // Filed again every time: the cache may have been cleared since it was painted.
    engine::TextureCache::Add(path, found->second);
    return SpriteOf(path, *found->second);
}

bool ThemeIcons::IsPainted(const ShopItemData& entry)
{
    return !entry.icon.empty() || TheRegistry().painted.count(PaintedPath(entry.itemType, entry.index)) > 0;
}

void ThemeIcons::Forget() { TheRegistry().painted.clear(); }

}  // namespace ThemeSelection
