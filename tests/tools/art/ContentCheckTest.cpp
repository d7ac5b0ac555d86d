// The content check passes on the shipped content, and names each fault of a broken copy in a
// line of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/json/Json.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "tools/art/ContentCheck.h"

namespace fs = std::filesystem;

namespace {

class ContentCheck : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        shipped_ = engine::Resources::Root();
        engine::Prefs::UseInMemory();
    }
    void TearDown() override
    {
        if (!variable_.empty()) ::setenv(engine::Resources::rootVariable, variable_.c_str(), 1);
        engine::Resources::SetRoot(shipped_);
        if (!copy_.empty()) fs::remove_all(copy_);
        EngineTest::TearDown();
    }

    // A copy of the shipped content to break, less the level files (the resource folder follows
    // no links out of itself).
    fs::path BreakableCopy()
    {
        copy_ = fs::temp_directory_path() / ("vq-content-" + std::to_string(::getpid()));
        fs::remove_all(copy_);
        fs::create_directories(copy_);
        for (const auto& entry : fs::directory_iterator(shipped_)) {
            const std::string name = entry.path().filename().string();
            if (name != "Data") fs::copy(entry.path(), copy_ / name, fs::copy_options::recursive);
        }
        return copy_;
    }

    // Reads come from `root` from now on (the test runner names the shipped folder in the
    // environment, which wins over the root set in code).
    void UseRoot(const fs::path& root)
    {
        if (const char* value = std::getenv(engine::Resources::rootVariable)) variable_ = value;
        ::unsetenv(engine::Resources::rootVariable);
        engine::Resources::SetRoot(root);
    }

    static void Edit(const fs::path& file, const std::function<void(engine::Json&)>& change)
    {
        engine::Json json = engine::Json::parse(std::ifstream(file));
        change(json);
        std::ofstream(file) << json.dump(2);
    }

    fs::path shipped_, copy_;
    std::string variable_;
};

TEST_F(ContentCheck, TheShippedContentHoldsTogether)
{
    const auto problems = art::CheckContent();
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
}

TEST_F(ContentCheck, EachFaultIsOneLineNamingWhere)
{
    const fs::path root = BreakableCopy();
    const fs::path shop = root / "ShopTheme";
    fs::remove(shop / "CarThemeShopItem" / "CarTheme3.json");
    Edit(root / "Car" / "CarThemeData" / "Theme2.json",
         [](engine::Json& j) { j["textures"].erase(j["textures"].begin() + 5, j["textures"].end()); });
    Edit(root / "Car" / "CarThemeData" / "Theme4.json", [](engine::Json& j) { j["mesh"][1] = "NoSuchMesh"; });
    Edit(shop / "EnvironmentThemeShopItem" / "EnvironmentTheme4.json",
         [](engine::Json& j) { j["icon"] = "ShopTheme/Icons/Nope"; });
    Edit(shop / "RoadThemeShopItem" / "RoadTheme5.json", [](engine::Json& j) { j["index"] = 6; });
    Edit(shop / "TrailThemeShopItem" / "TrailTheme2.json", [](engine::Json& j) { j["info"] = ""; });
    Edit(root / "Assets.json", [](engine::Json& j) {
        // One sound loses its record, another gains a second one.
        engine::Json kept = engine::Json::array();
        for (auto entry : j) {
            if (entry["key"] == "Sound/Click") continue;
            if (entry["key"] == "Sound/CarHorn") {
                engine::Json twin = entry;
                twin["key"] = "Sound/CarHornAgain";
                kept.push_back(twin);
            }
            kept.push_back(entry);
        }
        j = kept;
    });
    UseRoot(root);

    const auto problems = art::CheckContent(false);
    auto has = [&](const std::string& text) {
        return std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(has("ShopTheme/CarThemeShopItem: numbering jumps from 2 to 4"), 1);
    EXPECT_EQ(has("Car/CarThemeData/Theme2: 5 colour textures, fewer than 6"), 1);
    EXPECT_EQ(has("Car/CarThemeData/Theme4: mesh \"NoSuchMesh\" is not there"), 1);
    EXPECT_EQ(has("EnvironmentTheme4: icon ShopTheme/Icons/Nope is not there"), 1);
    // A wrong number is three faults: the name, the theme it points at, the gap it leaves.
    EXPECT_EQ(has("RoadTheme5: index 6 does not match its name"), 1);
    EXPECT_EQ(has("RoadTheme5: no road texture Road/RoadTexture/road-texture6"), 1);
    EXPECT_EQ(has("ShopTheme/RoadThemeShopItem: numbering jumps from 4 to 6"), 1);
    EXPECT_EQ(has("TrailTheme2: no info line"), 1);
    EXPECT_EQ(has("sound \"Click\": 0 sound-info records, not 1"), 1);
    EXPECT_EQ(has("sound \"CarHorn\": 2 sound-info records, not 1"), 1);
    EXPECT_EQ(problems.size(), 10u) << [&] {
        std::string all;
        for (const auto& line : problems) all += line + "\n";
        return all;
    }();
}

}  // namespace
