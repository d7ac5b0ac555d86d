// Reading the theme catalogue from a content folder of the test's own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/json/JsonRead.h"
#include "platform/json/JsonWrite.h"
#include "platform/render/TextureCache.h"
#include "tests/support/EngineTest.h"
#include "themes/CarThemeAsset.h"
#include "themes/CarThemeData.h"
#include "themes/CarThemeParts.h"
#include "themes/ChallengeMapDetail.h"
#include "themes/ShopItemData.h"
#include "themes/ThemeCatalogue.h"

using ThemeSelection::CarThemeData;
using ThemeSelection::ItemType;
using ThemeSelection::ShopItemData;
using ThemeSelection::ThemeCatalogue;

namespace {

// Covers the path from JSON files on disk to shop entries and car themes. Each test writes files
// into a temporary folder that the `VQ_CONTENT_DIR` variable points at, then calls the real
// readers and checks both the values returned and the log lines produced. A rejected file has to
// show up twice: as a missing result and as one line naming it. `CarThemeTest` adds the shared
// registry of meshes and materials and the texture cache, which a theme's asset refers to by name.
// That state belongs to the process rather than the fixture, so it is cleared before the folder is
// removed.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vq-catalogue-XXXXXX").string();
        // `mkdtemp` replaces the six X characters in place, so it needs a writable buffer, and
        // `pattern` holds the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Copied into a string before the variable is changed, because the pointer `getenv`
        // returns need not stay valid after `setenv`.
        if (const char* current = std::getenv("VQ_CONTENT_DIR")) previousRoot = current;
        ::setenv("VQ_CONTENT_DIR", root.c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("VQ_CONTENT_DIR", previousRoot.c_str(), 1);
        // The `error_code` overload reports a failed removal here instead of throwing, so leftover
        // files do not turn a passing test into a failing one.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Takes a path relative to the content root. Callers give the `.json` ending themselves, while
    // the paths the catalogue builds leave it off.
    void Write(const std::string& path, const std::string& text) const
    {
        // An output stream does not create folders, so without this the file would silently not be
        // written.
        std::filesystem::create_directories((root / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight away.
        std::ofstream(root / path, std::ios::binary) << text;
    }
    // The number inside the entry and the file name are separate arguments so that a test can make
    // them disagree.
    void WriteEntry(ItemType type, int index, const std::string& fileName) const
    {
        const std::string category = ThemeSelection::ToString(type);
        // For Road and number 3 the text is `{"itemType":2,"index":3,"name":"Theme 3"}`. Members
        // such as `info` and `coinPrice` are left out, so they are read with their defaults.
        Write("ShopTheme/" + category + "ThemeShopItem/" + fileName, R"({"itemType":)" + std::to_string(static_cast<int>(type)) +
                                                                         R"(,"index":)" + std::to_string(index) +
                                                                         R"(,"name":"Theme )" + std::to_string(index) + R"("})");
    }
    // Reduces entries to their numbers, so one comparison checks which entries came back, how many
    // and in what order.
    static std::vector<int> Indices(const std::vector<ShopItemData>& items)
    {
        std::vector<int> out;
        for (const auto& item : items) out.push_back(item.index);
        return out;
    }

    std::filesystem::path root;
    std::string previousRoot;
    // A new fixture object is made for each test, so the capture starts empty and counts in one
    // test are not affected by another.
    testing_support::LogCapture log;
};

TEST_F(CatalogueTest, PathsAreBuiltFromTheCategoryValueNames)
{
    // The expected paths are written out in full, because building them with the same helper would
    // hide a change in naming. Files in the content folder have to match these spellings exactly,
    // `Charecter` included.
    const struct {
        ItemType type;
        const char* folder;
        const char* item;
    } cases[] = {
        {ItemType::Car, "ShopTheme/CarThemeShopItem", "ShopTheme/CarThemeShopItem/CarTheme3"},
        {ItemType::Environment, "ShopTheme/EnvironmentThemeShopItem", "ShopTheme/EnvironmentThemeShopItem/EnvironmentTheme3"},
        {ItemType::Road, "ShopTheme/RoadThemeShopItem", "ShopTheme/RoadThemeShopItem/RoadTheme3"},
        {ItemType::Trail, "ShopTheme/TrailThemeShopItem", "ShopTheme/TrailThemeShopItem/TrailTheme3"},
        {ItemType::Charecter, "ShopTheme/CharecterThemeShopItem", "ShopTheme/CharecterThemeShopItem/CharecterTheme3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThemeCatalogue::CategoryFolder(c.type), c.folder);
        EXPECT_EQ(ThemeCatalogue::ItemPath(c.type, 3), c.item);
    }
    EXPECT_EQ(CarThemeData::Path(12), "Car/CarThemeData/Theme12");
    // The declared categories have the values 0 to 4, so 5 is the first one without a name, and it
    // has to throw rather than yield a path to nowhere.
    EXPECT_THROW(ThemeCatalogue::CategoryFolder(static_cast<ItemType>(5)), engine::ArgumentOutOfRange);
}

// Twelve entries are needed for this to show anything: sorted as text, `CarTheme10` comes before
// `CarTheme2`, while one-digit numbers sort the same either way.
TEST_F(CatalogueTest, TwelveEntriesComeInNumberOrderWhateverTheFolderOrder)
{
    std::vector<int> numbers(12);
    for (int i = 0; i < 12; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
    // The seed is fixed, so the files are created in the same shuffled order on each run with the
    // same standard library.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    for (int n : numbers) WriteEntry(ItemType::Car, n, "CarTheme" + std::to_string(n) + ".json");

    const auto items = ThemeCatalogue::GetCategoryItems(ItemType::Car);
    EXPECT_EQ(Indices(items), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Position 9 holds the tenth entry. Text order would run 1, 10, 11, 12, 2, 3, 4, 5, 6, 7 and
    // put theme 7 here.
    EXPECT_EQ(items[9].name, "Theme 10");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CatalogueTest, SortingKeepsTheOrderOfEqualIndices)
{
    std::vector<ShopItemData> items(3);
    items[0].index = 2;
    items[0].name = "first two";
    items[1].index = 1;
    items[2].index = 2;
    items[2].name = "second two";
    ThemeCatalogue::SortByIndex(items);
    // The numbers alone cannot tell the two entries numbered 2 apart. The name check that follows
    // is what shows the sort is stable.
    EXPECT_EQ(Indices(items), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(items[1].name, "first two");
}

// Each bad file fails for a different reason: text that is not complete JSON, a category other
// than the folder's, a number other than the file name's, and a price that is text. One bad file
// must not stop the others from being read, and the gap left at 2 does not stop 3.
TEST_F(CatalogueTest, EntriesThatCannotBeTrustedAreLeftOutWithALine)
{
    WriteEntry(ItemType::Road, 1, "RoadTheme1.json");
    WriteEntry(ItemType::Road, 3, "RoadTheme3.json");
    Write("ShopTheme/RoadThemeShopItem/RoadTheme2.json", R"({"itemType":2,"index":2,)");  // cut short
    Write("ShopTheme/RoadThemeShopItem/RoadTheme4.json", R"({"itemType":3,"index":4})");  // a trail theme
    WriteEntry(ItemType::Road, 6, "RoadTheme5.json");                                     // number and name disagree
    Write("ShopTheme/RoadThemeShopItem/RoadTheme7.json", R"({"itemType":2,"index":7,"coinPrice":"cheap"})");

    EXPECT_EQ(Indices(ThemeCatalogue::GetCategoryItems(ItemType::Road)), (std::vector<int>{1, 3}));
    // Exactly one line per file: none would hide the loss of an entry, and more would mean the
    // same fault is reported repeatedly.
    for (const char* name : {"RoadTheme2", "RoadTheme4", "RoadTheme5", "RoadTheme7"}) EXPECT_EQ(log.Count(name), 1) << name;
    EXPECT_TRUE(log.Contains("coinPrice")) << "the line names the member at fault";
}

TEST_F(CatalogueTest, OneEntryIsReadByItsNumber)
{
    WriteEntry(ItemType::Environment, 3, "EnvironmentTheme3.json");
    // This file is found when number 4 is asked for, but it holds number 8, so `GetItem` has to
    // compare the two and refuse it.
    WriteEntry(ItemType::Environment, 8, "EnvironmentTheme4.json");

    const auto three = ThemeCatalogue::GetItem(ItemType::Environment, 3);
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->itemType, ItemType::Environment);
    EXPECT_EQ(three->name, "Theme 3");
    EXPECT_EQ(three->info, "Colorful Cars") << "members left out keep their defaults";

    EXPECT_FALSE(ThemeCatalogue::GetItem(ItemType::Environment, 4).has_value());
    EXPECT_EQ(log.Count("EnvironmentTheme4"), 1);
    // Number 5 has no file at all. The result is the same empty value and single line as for the
    // mismatched number 4.
    EXPECT_FALSE(ThemeCatalogue::GetItem(ItemType::Environment, 5).has_value());
    EXPECT_EQ(log.Count("EnvironmentTheme5"), 1);
    EXPECT_TRUE(ThemeCatalogue::GetCategoryItems(ItemType::Charecter).empty()) << "a missing folder is an empty catalogue";
}

// Comparing whole strings fixes the member names, their order and the default values together, so
// reordering the fields of either record fails here.
TEST_F(CatalogueTest, RecordsWriteTheirFieldsInOrder)
{
    EXPECT_EQ(engine::WriteJson(ShopItemData{}),
              R"({"itemType":0,"index":1,"name":"Cars","info":"Colorful Cars","icon":"","coinPrice":0})");
    ThemeSelection::CarThemeAsset theme{"CarBody", {"A_X3", "A_X4", "A_X5"}, {"A_0"}, {"B_0"}};
    EXPECT_EQ(engine::WriteJson(theme),
              R"({"material":"CarBody","mesh":["A_X3","A_X4","A_X5"],"textures":["A_0"],"blockerTextures":["B_0"]})");
}

// A car theme's parts are found by the names its asset gives, in the asset's order.
class CarThemeTest : public CatalogueTest {
protected:
    // The registries are emptied first and the base then restores the variable and removes the
    // folder. A mesh left over from one test could supply the part that another test expects to be
    // missing.
    void TearDown() override
    {
        ThemeSelection::CarThemeParts::Clear();
        engine::TextureCache::Clear();
        CatalogueTest::TearDown();
    }

    // Returns the same reference that was registered, so a test can check by identity that a theme
    // holds this very mesh and not an equal one.
    static engine::MeshRef AddMesh(const std::string& name)
    {
        engine::Mesh mesh;
        mesh.name = name;
        auto shared = engine::Share(std::move(mesh));
        ThemeSelection::CarThemeParts::AddMesh(name, shared);
        return shared;
    }
    // No image file is written for the texture. A theme finds it because the cache already holds
    // an entry under the same path.
    static engine::TextureRef AddTexture(const std::string& path)
    {
        auto texture = std::make_shared<const engine::Texture>(engine::Texture::Solid(path, engine::Vec4{1.f}));
        engine::TextureCache::Add(path, texture);
        return texture;
    }
};

TEST_F(CarThemeTest, ThePartsAreFoundInTheAssetsOrder)
{
    Write("Car/CarThemeData/Theme2.json",
          R"({"material":"Body","mesh":["S","M","L"],"textures":["Car/CarTexture/Red","Car/CarTexture/Blue"]})");
    auto body = engine::Material::Create(engine::Material::kLit, "Body");
    ThemeSelection::CarThemeParts::AddMaterial("Body", body);
    // Meshes are registered as L, S, M and textures as Blue, Red, while the asset lists S, M, L
    // and Red, Blue. A loader that followed registration order would fail the comparisons below.
    const auto large = AddMesh("L"), small = AddMesh("S"), medium = AddMesh("M");
    const auto blue = AddTexture("Car/CarTexture/Blue"), red = AddTexture("Car/CarTexture/Red");

    const auto theme = CarThemeData::Load(2);
    ASSERT_TRUE(theme.has_value());
    EXPECT_EQ(theme->material, body);
    EXPECT_EQ(theme->mesh, (std::vector<engine::MeshRef>{small, medium, large}));
    EXPECT_EQ(theme->textures, (std::vector<engine::TextureRef>{red, blue}));
    EXPECT_TRUE(log.lines().empty());
}

// A maker is a function stored under a name. The first request runs it and keeps the mesh, and
// later requests get that same mesh back.
TEST_F(CarThemeTest, AMeshMadeOnDemandIsMadeOnceWhenFirstAskedFor)
{
    int made = 0;
    ThemeSelection::CarThemeParts::AddMeshMaker("L", [&made] {
        ++made;
        return engine::Share(engine::Mesh{});
    });
    EXPECT_EQ(made, 0) << "registering makes nothing";
    const auto first = ThemeSelection::CarThemeParts::Mesh("L");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ThemeSelection::CarThemeParts::Mesh("L"), first);
    EXPECT_EQ(made, 1);
    const auto replaced = AddMesh("L");
    EXPECT_EQ(ThemeSelection::CarThemeParts::Mesh("L"), replaced) << "a name added again replaces the maker's mesh";
    // An unknown name gives null rather than an error, which leaves it to the caller to report
    // what is missing.
    EXPECT_EQ(ThemeSelection::CarThemeParts::Mesh("M"), nullptr);
}

// Three ways to fail, each giving an empty result and one line: theme 1 names a mesh that nobody
// registered, theme 3 has text where a list belongs, and theme 4 has no file.
TEST_F(CarThemeTest, AThemeWithoutAllItsPartsIsNotLoaded)
{
    Write("Car/CarThemeData/Theme1.json", R"({"material":"Body","mesh":["S","M","L"],"textures":["Car/CarTexture/Red"]})");
    Write("Car/CarThemeData/Theme3.json", R"({"material":"Body","mesh":"SML"})");
    ThemeSelection::CarThemeParts::AddMaterial("Body", engine::Material::Create());
    // S and L are registered and M is not, so the missing mesh is the only reason theme 1 can
    // fail.
    AddMesh("S");
    AddMesh("L");
    AddTexture("Car/CarTexture/Red");

    EXPECT_FALSE(CarThemeData::Load(1).has_value());
    EXPECT_EQ(log.Count("mesh \"M\""), 1) << "the line names what is missing";
    EXPECT_FALSE(CarThemeData::Load(3).has_value());
    EXPECT_EQ(log.Count("Car/CarThemeData/Theme3"), 1);
    EXPECT_FALSE(CarThemeData::Load(4).has_value());
    EXPECT_EQ(log.Count("Car/CarThemeData/Theme4"), 1);
}

// The first element gives both members values that differ from their defaults, and the second is
// an empty object, so reading and defaulting are told apart.
TEST_F(CatalogueTest, ChallengeMapDetailsReadWithTheirDefaults)
{
    const auto detail = engine::ReadJson<ThemeSelection::ChallengeMapDetail>(
        R"({"challengeMapData":[{"mapIndex":4,"isRightSideBuilding":false},{}]})");
    ASSERT_EQ(detail.challengeMapData.size(), 2u);
    EXPECT_EQ(detail.challengeMapData[0].mapIndex, 4);
    EXPECT_FALSE(detail.challengeMapData[0].isRightSideBuilding);
    EXPECT_EQ(detail.challengeMapData[1].mapIndex, 1);
    EXPECT_TRUE(detail.challengeMapData[1].isRightSideBuilding);
}

}  // namespace
