#include "screens/kit/ArtBook.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/render/TextureCache.h"

namespace Screens::Kit::ArtBook {
namespace {

std::map<std::string, Painting>& Book()
{
    static std::map<std::string, Painting> book;
    return book;
}

std::string PathOf(const std::string& name) { return "UI/Kit/" + name; }

}  // namespace

const Painting& Paint(const std::string& name, const Canvas& canvas, const std::function<void(engine::ui::VectorPicture&)>& draw)
{
    auto& book = Book();
    if (auto found = book.find(name); found != book.end()) return found->second;
    const int width = static_cast<int>(std::lround(canvas.units.x * kPixelsPerUnit));
    const int height = static_cast<int>(std::lround(canvas.units.y * kPixelsPerUnit));
    const float scale = static_cast<float>(width) / canvas.drawingUnits;
    // Painted when first drawn, and again if the renderer ever needs a new copy: a headless run
    // never paints at all, and a window keeps only the GPU's copy.
    engine::Texture texture = engine::Texture::Painted(PathOf(name), width, height, [width, height, scale, draw] {
        engine::ui::VectorPicture picture(width, height, scale);
        draw(picture);
        return picture.Pixels();
    });
    // Sliced and tiled pictures sample right to their edge: nothing may wrap round from the far side.
    texture.wrap = engine::TextureWrap::Clamp;
    Painting painting;
    painting.texture = std::make_shared<const engine::Texture>(std::move(texture));
    painting.sprite.name = PathOf(name);
    painting.sprite.size = {static_cast<float>(width), static_cast<float>(height)};
    painting.sprite.border = canvas.border * kPixelsPerUnit;
    painting.sprite.pixelsPerUnit = 100.f * kPixelsPerUnit;
    engine::TextureCache::Add(painting.sprite.name, painting.texture);
    return book.emplace(name, std::move(painting)).first->second;
}

void RefileAll()
{
    for (const auto& [name, painting] : Book()) engine::TextureCache::Add(painting.sprite.name, painting.texture);
}

}  // namespace Screens::Kit::ArtBook
