/*
 * Paints the ad overlays' small pictures with ShapePainter, in coordinates of 100 by 100 units
 * whatever the pixel size. Each accessor goes through Picture, which keeps one texture per path in
 * a static map, so a picture already painted is reused. The sprite handed back carries as its name
 * the path its texture is registered under.
 */
#include "platform/ads/AdSprites.h"

#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/ads/ShapePainter.h"
#include "platform/render/TextureCache.h"

namespace engine::ads {
namespace {

constexpr ui::Color kWhite{1.f, 1.f, 1.f, 1.f};

// Paints a picture the first time it is asked for and (re)registers it with the texture cache,
// which a test or tool may have cleared since.
ui::Sprite Picture(const std::string& path, int size, const std::function<void(ShapePainter&)>& paint, float border = 0.f)
{
    static std::map<std::string, TextureRef> painted;
    TextureRef& texture = painted[path];
    if (!texture) texture = ShapePainter::Painted(path, size, size, 100.f, paint);
    TextureCache::Add(path, texture);
    ui::Sprite sprite;
    sprite.name = path;
    sprite.size = {static_cast<float>(size), static_cast<float>(size)};
    sprite.border = Vec4{border};
    return sprite;
}

}  // namespace

ui::Sprite AdSprites::Rounded()
{
    return Picture(
        "Ads/UI/Rounded", 128,
        [](ShapePainter& p) {
            // The circle fills the picture and the 64 pixel border is half of 128, so the four
            // quarters become the corners and slicing stretches just the middle.
            p.Circle({50.f, 50.f}, 50.f, kWhite);
        },
        64.f);
}

ui::Sprite AdSprites::Shadow()
{
    return Picture(
        "Ads/UI/Shadow", 128,
        [](ShapePainter& p) {
            // Layered rounded boxes make a soft falloff towards the edge.
            for (int i = 0; i < 12; ++i) {
                // Half sizes shrink from 46 to 21.8 units. The radius equals the half size, so
                // every layer is a circle; the centre lies under all twelve and the outermost ring
                // under one.
                const float inset = 4.f + static_cast<float>(i) * 2.2f;
                p.RoundedBox({50.f, 50.f}, Vec2{50.f - inset}, 50.f - inset, ui::Color{0.f, 0.f, 0.f, 0.09f});
            }
        },
        64.f);
}

ui::Sprite AdSprites::Circle()
{
    return Picture("Ads/UI/Circle", 128, [](ShapePainter& p) { p.Circle({50.f, 50.f}, 49.f, kWhite); });
}

ui::Sprite AdSprites::Close()
{
    return Picture("Ads/UI/Close", 96, [](ShapePainter& p) {
        p.RoundedBox({50.f, 50.f}, {44.f, 7.f}, 7.f, kWhite, 45.f);
        p.RoundedBox({50.f, 50.f}, {44.f, 7.f}, 7.f, kWhite, -45.f);
    });
}

ui::Sprite AdSprites::Star()
{
    return Picture("Ads/UI/Star", 96, [](ShapePainter& p) { p.Star({50.f, 47.f}, 50.f, 22.f, kWhite); });
}

ui::Sprite AdSprites::Check()
{
    return Picture("Ads/UI/Check", 96, [](ShapePainter& p) {
        const std::array<Vec2, 3> tick{Vec2{14.f, 52.f}, Vec2{40.f, 26.f}, Vec2{86.f, 76.f}};
        p.Stroke(tick, 15.f, kWhite);
    });
}

ui::Sprite AdSprites::Play()
{
    return Picture("Ads/UI/Play", 96, [](ShapePainter& p) {
        const std::array<Vec2, 3> triangle{Vec2{22.f, 10.f}, Vec2{22.f, 90.f}, Vec2{90.f, 50.f}};
        p.Polygon(triangle, kWhite);
    });
}

}  // namespace engine::ads
