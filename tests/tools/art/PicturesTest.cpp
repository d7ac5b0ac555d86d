// Theme icons are drawn from the themes' own models: the models in the middle, and, but for
// the environments' scenes, nothing behind them.
#include <gtest/gtest.h>

#include "platform/gl/OffscreenContext.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/EngineTest.h"
#include "tools/art/ThemeIcons.h"

namespace {

using ThemeSelection::ItemType;

// One offscreen GL context serves the whole suite, and each test is skipped, not failed, when it
// could not be created.
class ThemeIcons : public testing_support::EngineTest {
protected:
    static void SetUpTestSuite()
    {
        // The context is static, so a repeated run in the same process keeps it; on failure it
        // stays null and SetUp reports contextError.
        if (!context) context = engine::gl::OffscreenContext::Create(contextError);
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        if (!context) GTEST_SKIP() << "no offscreen GL ES 3 context: " << contextError;
    }
    static inline std::unique_ptr<engine::gl::OffscreenContext> context;
    static inline std::string contextError;
};

// Pixels are four bytes each, row by row, alpha last: at width 64, (1, 2) reads byte (2 * 64 + 1)
// * 4 + 3 = 519. Coordinates are not range-checked.
int Alpha(const engine::Image& image, int x, int y)
{
    return image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)];
}

TEST_F(ThemeIcons, EveryCategoryDrawsItsModelsOnTheCard)
{
    constexpr int kSize = 64;
    for (ItemType type : ThemeSelection::allItemTypes) {
        SCOPED_TRACE(ThemeSelection::ToString(type));
        std::string error;
        const auto icon = art::DrawThemeIcon(type, 2, kSize, error);
        // Stops here on failure, before icon is dereferenced below.
        ASSERT_TRUE(icon) << error;
        ASSERT_EQ(icon->width, kSize);
        ASSERT_EQ(icon->height, kSize);
        int covered = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) covered += Alpha(*icon, x, y) > 128 ? 1 : 0;
        if (type == ItemType::Environment) {
            EXPECT_EQ(covered, kSize * kSize) << "a whole scene";
        } else {
            EXPECT_EQ(Alpha(*icon, 0, 0), 0) << "the card shows through round the models";
            EXPECT_EQ(Alpha(*icon, kSize - 1, kSize - 1), 0);
            // 4096 / 20 is 204, so at least 205 pixels must have alpha above 128.
            EXPECT_GT(covered, kSize * kSize / 20) << "the models fill part of the card";
        }
    }
}

}  // namespace
