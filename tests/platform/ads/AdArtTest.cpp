// The painted pictures: shapes land where they are drawn with soft edges, and every sister
// game gets a real art card, hero and icon in the texture cache.
#include <gtest/gtest.h>

#include <set>

#include "platform/ads/AdSprites.h"
#include "platform/ads/HouseAdArt.h"
#include "platform/ads/HouseAdMotion.h"
#include "platform/ads/ShapePainter.h"
#include "platform/render/TextureCache.h"

namespace ads_test {
namespace {

using namespace engine;
using namespace engine::ads;

TEST(ShapePainter, ShapesCoverTheirAreaWithSoftEdges)
{
    ShapePainter p(100, 50, 200.f);  // two design units per pixel
    p.Fill({0.f, 0.f, 1.f, 1.f});
    p.Circle({100.f, 50.f}, 41.f, {1.f, 0.f, 0.f, 1.f});
    p.Place({150.f, 0.f}, 2.f);  // later shapes twice as large, moved right
    p.Box({0.f, 0.f}, {10.f, 10.f}, {0.f, 1.f, 0.f, 0.5f});
    const TextureRef t = p.ToTexture("test");
    ASSERT_EQ(t->width(), 100);
    ASSERT_EQ(t->height(), 50);
    EXPECT_EQ(t->GetPixel(50, 25), (Vec4{1.f, 0.f, 0.f, 1.f})) << "inside the circle";
    EXPECT_EQ(t->GetPixel(5, 45), (Vec4{0.f, 0.f, 1.f, 1.f})) << "outside it";
    const Vec4 edge = t->GetPixel(70, 25);  // on the circle's edge, 141 units across
    EXPECT_GT(edge.r, 0.1f);
    EXPECT_GT(edge.b, 0.1f);
    // The placed box covers design x 150..170, y 0..20: pixels 75..85, 0..10, half green.
    const Vec4 box = t->GetPixel(80, 5);
    EXPECT_NEAR(box.g, 0.5f, 0.01f);
    EXPECT_NEAR(box.b, 0.5f, 0.01f);
    EXPECT_EQ(t->GetPixel(80, 15), (Vec4{0.f, 0.f, 1.f, 1.f}));

    ShapePainter clip(64, 64, 100.f);
    clip.Fill({1.f, 1.f, 1.f, 1.f});
    clip.ClipToRoundedBox({50.f, 50.f}, {50.f, 50.f}, 20.f);
    const TextureRef c = clip.ToTexture("clip");
    EXPECT_EQ(c->GetPixel(0, 0).a, 0.f) << "the corner is cut";
    EXPECT_EQ(c->GetPixel(32, 0).a, 1.f) << "the edge's middle stays";
    EXPECT_EQ(Vec3(c->GetPixel(0, 0)), Vec3{1.f}) << "cut pixels keep their neighbours' colour for clean filtering";
}

TEST(HouseAdArt, EverySisterGameHasItsPictures)
{
    ASSERT_EQ(HouseAds().size(), 6u);
    std::set<std::string> packages;
    for (const HouseAd& ad : HouseAds()) {
        packages.insert(ad.package);
        EXPECT_EQ(FindHouseAd(ad.package), &ad);
        const HouseAdPictures& pictures = PicturesOf(ad);
        for (const ui::Sprite* sprite : {&pictures.art, &pictures.hero, &pictures.icon}) {
            const TextureRef texture = TextureCache::Load(sprite->name);
            ASSERT_TRUE(texture) << sprite->name;
            EXPECT_EQ(sprite->size, (Vec2{float(texture->width()), float(texture->height())}));
            // Real pictures: many colours, not a blank or a flat fill.
            std::set<std::uint32_t> colours;
            const auto px = texture->pixels();
            for (std::size_t i = 0; i + 3 < px.size(); i += 4 * 7)
                if (px[i + 3] == 255) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
            EXPECT_GT(colours.size(), 20u) << sprite->name;
        }
        EXPECT_EQ(pictures.art.size.x, 512.f);
        EXPECT_GT(pictures.heroSize, 0.f);
        EXPECT_EQ(pictures.art.name, "Ads/" + ad.id + "/Art");
        // Corners are rounded off the art card and the icon.
        EXPECT_EQ(TextureCache::Load(pictures.art.name)->GetPixel(0, 0).a, 0.f);
        EXPECT_EQ(TextureCache::Load(pictures.icon.name)->GetPixel(0, 0).a, 0.f);
    }
    EXPECT_EQ(packages.size(), 6u);
    EXPECT_EQ(FindHouseAd("com.example.other"), nullptr);

    // Cleared by someone else, the pictures come back on the next ask.
    TextureCache::Clear();
    const HouseAd& first = HouseAds()[0];
    EXPECT_TRUE(TextureCache::Load(PicturesOf(first).art.name));
    EXPECT_TRUE(TextureCache::Load(AdSprites::Close().name));
}

TEST(HouseAdMotion, HeroesMoveAndStayOnTheirCards)
{
    for (const HouseAd& ad : HouseAds()) {
        float travelled = 0.f;
        HeroPose last = PoseAt(ad.motion, 0.f);
        for (float t = 0.05f; t < 12.f; t += 0.05f) {
            const HeroPose pose = PoseAt(ad.motion, t);
            travelled += glm::length(pose.offset - last.offset) + std::abs(pose.degrees - last.degrees) / 360.f;
            const Vec2 at = PicturesOf(ad).heroAnchor + pose.offset;
            if (ad.motion != HeroMotion::Travel) {  // the train runs off one side and back on the other
                EXPECT_GE(at.x, 0.f) << ad.title << " at " << t;
                EXPECT_LE(at.x, 1.f) << ad.title << " at " << t;
            }
            EXPECT_GE(at.y, 0.f) << ad.title;
            EXPECT_LE(at.y, 1.f) << ad.title;
            last = pose;
        }
        EXPECT_GT(travelled, 0.2f) << ad.title << " moves";
    }
}

}  // namespace
}  // namespace ads_test
