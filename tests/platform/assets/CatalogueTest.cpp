// The catalogue: registration, labels and catalogue texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetCatalogue.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using CatalogueTest = testing_support::EngineTest;

// Adds four times but expects three entries: the second Car/X3 overwrites the first and keeps its
// slot. That is why the label query still gives Car/X3 before Car/X4, although Car/X3 was added
// last, and why the new label Small is found.
TEST_F(CatalogueTest, RegisteringAKeyAgainReplacesItInPlace)
{
    AssetCatalogue catalogue;
    catalogue.AddTemplate("Car/X3", {"Car"});
    catalogue.AddData("Sound/Horn", "Audio/horn", {"AudioInfo"});
    catalogue.AddTemplate("Car/X4", {"Car"});
    catalogue.AddTemplate("Car/X3", {"Car", "Small"});
    EXPECT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue.KeysWithLabel("Car"), (std::vector<std::string>{"Car/X3", "Car/X4"}));
    EXPECT_EQ(catalogue.KeysWithLabel("Small"), (std::vector<std::string>{"Car/X3"}));
    EXPECT_TRUE(catalogue.KeysWithLabel("car").empty()) << "labels match exactly";
    EXPECT_EQ(catalogue.Find("Sound/Horn")->Location(), "Audio/horn");
    EXPECT_EQ(catalogue.Find("Car/X4")->Location(), "Car/X4") << "no location: the key is the location";

    // An empty key is refused: the size stays at 3 and the refusal leaves one log line.
    catalogue.AddTemplate("");
    EXPECT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(log.Count("without a key"), 1);
}

TEST_F(CatalogueTest, ACatalogueTextAddsItsGoodEntriesAndNamesEachBadOne)
{
    AssetCatalogue catalogue;
    // Entries 0, 1 and 5 are good, which makes the 3 counted below. Entry 1 spells its member
    // names with capitals and its kind in lower case, and both are accepted.
    const int added = catalogue.AddFromJson(R"([
        {"key": "Prefab/Spawner", "labels": ["Spawner"]},
        {"Key": "Sound/Horn", "Kind": "data", "Location": "Audio/horn", "Labels": ["AudioInfo"]},
        {"kind": "Data"},
        {"key": "Car/X3", "kind": "Mesh"},
        {"key": "Car/X4", "labels": "Car"},
        {"key": "Car/X5", "kind": "Template", "labels": ["Car"]}
    ])",
                                            "content/assets.json");
    EXPECT_EQ(added, 3);
    EXPECT_EQ(catalogue.Find("Prefab/Spawner")->kind, AssetKind::Template) << "a template unless it says otherwise";
    EXPECT_EQ(catalogue.Find("Sound/Horn")->kind, AssetKind::Data);
    EXPECT_EQ(catalogue.Find("Sound/Horn")->Location(), "Audio/horn");
    EXPECT_EQ(catalogue.KeysWithLabel("Car"), (std::vector<std::string>{"Car/X5"}));

    // Three bad entries, three lines: the good ones log nothing. The number in brackets counts
    // from zero, so [2] is the entry without a key.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.Count("content/assets.json [2]: the key is missing"), 1);
    EXPECT_EQ(log.Count("content/assets.json [3]: unknown kind \"Mesh\" of Car/X3"), 1);
    EXPECT_EQ(log.Count("content/assets.json [4]: labels: expected array"), 1);
}

TEST_F(CatalogueTest, ACatalogueTextThatIsNotAListAddsNothing)
{
    // The first text breaks off in the middle of an object; the second is valid JSON but an object
    // where a list is expected.
    for (const char* text : {"[{\"key\": ", "{\"key\": \"Car/X3\"}"}) {
        AssetCatalogue catalogue;
        // The log belongs to the fixture and outlives one pass, so it is emptied to count only
        // this text's line.
        log.Clear();
        EXPECT_EQ(catalogue.AddFromJson(text, "assets.json"), 0);
        EXPECT_EQ(catalogue.size(), 0u);
        EXPECT_EQ(log.Count("Asset catalogue assets.json"), 1) << text;
    }
}

}  // namespace
