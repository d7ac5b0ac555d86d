// The theme cards' pictures, painted from each theme's own models.
#include <gtest/gtest.h>

#include <set>

#include "assembly/HeadlessGame.h"
#include "platform/render/TextureCache.h"
#include "platform/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "themes/ThemeCatalogue.h"
#include "themes/ThemeIcons.h"

namespace {

using namespace ThemeSelection;

class ThemeIconsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Resources::SetRoot(VQ_SHIPPED_CONTENT);
        GamePlay::HeadlessGame::RegisterContent();
    }
};

// Share of the picture the models and their shadow cover.
float Covered(const engine::Texture& picture)
{
    // The comparison adds 0 or 1, so a pixel counts once it is more than half opaque.
    int covered = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) covered += picture.GetPixel(x, y).a > 0.5f;
    // Cast before dividing, since whole-number division would give 0 for a picture that is not
    // fully covered: 30 pixels of 100 must give 0.3.
    return static_cast<float>(covered) / static_cast<float>(picture.width() * picture.height());
}

TEST_F(ThemeIconsTest, EveryShippedThemeShowsAPictureOfItsOwn)
{
    for (ItemType type : allItemTypes) {
        // A new set for each type, so pictures have to differ only within their own category.
        std::set<std::vector<std::uint8_t>> seen;
        for (const ShopItemData& entry : ThemeCatalogue::GetCategoryItems(type)) {
            SCOPED_TRACE(entry.icon);
            const engine::ui::Sprite sprite = ThemeIcons::SpriteFor(entry);
            EXPECT_EQ(sprite.name, entry.icon);
            const auto picture = engine::TextureCache::Load(sprite.name);
            ASSERT_NE(picture, nullptr);
            EXPECT_GT(Covered(*picture), 0.1f);
            // The set holds whole pixel buffers, and insert reports false just for an exact
            // repeat, so one differing byte is enough to pass.
            EXPECT_TRUE(seen.insert({picture->pixels().begin(), picture->pixels().end()}).second) << "looks like another theme";
        }
    }
    // The message is built only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
