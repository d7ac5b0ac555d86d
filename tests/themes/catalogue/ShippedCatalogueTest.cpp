// The catalogue and car themes that ship in content/ keep the numbering rules the game relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "themes/CarThemeData.h"
#include "themes/ThemeCatalogue.h"

using ThemeSelection::CarThemeData;
using ThemeSelection::ItemType;
using ThemeSelection::ThemeCatalogue;

namespace {

// Checks the real content rather than files made by a test, so an edit to the shop data that
// breaks a rule of the code fails here. Both tests point the resource root at the shipped folder,
// read each category through `ThemeCatalogue` and then look at numbers, prices, names and car
// parts. Since the catalogue leaves out entries it cannot read, a broken file shows up as a gap in
// the numbers and as a log line.
constexpr int kEnvironmentScenes = 11;

class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(VQ_SHIPPED_CONTENT); }
};

TEST_F(ShippedCatalogue, EveryCategoryIsNumberedFromOneWithoutGaps)
{
    testing_support::LogCapture log;
    for (ItemType type : ThemeSelection::allItemTypes) {
        SCOPED_TRACE(ThemeSelection::ToString(type));
        const auto items = ThemeCatalogue::GetCategoryItems(type);
        ASSERT_GE(items.size(), 2u) << "a category worth a tab";
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            // Position 0 must hold theme 1, position 1 theme 2 and so on. A missing, repeated or
            // rejected number shifts the rest and fails here.
            EXPECT_EQ(item.index, static_cast<int>(i) + 1);
            EXPECT_FALSE(item.name.empty());
            EXPECT_FALSE(item.info.empty());
            EXPECT_GE(item.coinPrice, 0);
            // Theme 1 may be free, as it is owned from the start. Later car and environment themes
            // need a price above zero, while the other categories may have zero.
            const bool boughtWithCoins = type == ItemType::Car || type == ItemType::Environment;
            if (boughtWithCoins && item.index > 1) {
                EXPECT_GT(item.coinPrice, 0) << item.name;
            }
            // The list and the single lookup are separate entry points, so both are checked to
            // give the same entry for a number.
            const auto single = ThemeCatalogue::GetItem(type, item.index);
            ASSERT_TRUE(single.has_value());
            EXPECT_EQ(single->name, item.name);
        }
        // A set drops repeats, so it ends up smaller than the list when two entries share a name.
        std::set<std::string> names;
        for (const auto& item : items) names.insert(item.name);
        EXPECT_EQ(names.size(), items.size()) << "every card has its own name";
    }
    EXPECT_LE(ThemeCatalogue::GetCategoryItems(ItemType::Environment).size(), static_cast<std::size_t>(kEnvironmentScenes))
        << "an environment theme is the scene of its number";
    // The message is built only when the check fails, and then there is at least one line, so
    // `front()` is valid.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ShippedCatalogue, EveryCarThemeHasAMeshPerLengthAndTextures)
{
    for (const auto& item : ThemeCatalogue::GetCategoryItems(ItemType::Car)) {
        SCOPED_TRACE(item.name);
        // `LoadAsset` is used rather than `Load`, so the test needs the names in the file but none
        // of the meshes or textures registered.
        const auto theme = CarThemeData::LoadAsset(item.index);
        ASSERT_TRUE(theme.has_value());
        EXPECT_FALSE(theme->material.empty());
        EXPECT_EQ(theme->mesh.size(), 3u) << "X3, X4, X5";
        // Three names with a repeat would give a set of two, so this catches one mesh being listed
        // for two lengths.
        EXPECT_EQ(std::set<std::string>(theme->mesh.begin(), theme->mesh.end()).size(), theme->mesh.size());
        EXPECT_GE(theme->textures.size(), item.index == 1 ? 2u : 1u) << "unblock challenges use textures 0 and 1 of theme 1";
    }
}

}  // namespace
