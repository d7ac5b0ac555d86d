/*
 * Checks which folder the static Resources functions read from: the environment variable first,
 * then the root given to SetRoot, then "content". Two folders hold the same resource path with
 * different text, so the text that comes back tells which root was used. Both settings belong to
 * the whole process, so the fixture undoes them after each test.
 */
#include "platform/resources/Resources.h"
#include "tests/platform/resources/ContentFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine::test {
namespace {

// Tests run with VQ_CONTENT_DIR pointing at the real content; each case sets its own and the
// fixture puts the original back.
class ResourcesRootTest : public ContentFixture {
protected:
    ResourcesRootTest()
    {
        if (const char* value = std::getenv(Resources::rootVariable)) saved = value;
        Write("Data/LevelData/Level0.json", "from the start-up root");
        std::filesystem::create_directories(base / "other" / "Data" / "LevelData");
        std::ofstream(base / "other" / "Data" / "LevelData" / "Level0.json") << "from the variable";
    }
    ~ResourcesRootTest() override
    {
        if (saved) setenv(Resources::rootVariable, saved->c_str(), 1);
        else unsetenv(Resources::rootVariable);
        // An empty path takes back the root a test has set.
        Resources::SetRoot({});
    }

    // Optional, so that a variable that was not set differs from one set to an empty string.
    std::optional<std::string> saved;
};

TEST_F(ResourcesRootTest, TheVariableWinsOverTheStartUpRoot)
{
    Resources::SetRoot(root);
    setenv(Resources::rootVariable, (base / "other").c_str(), 1);
    // The variable was set after SetRoot and still wins.
    EXPECT_EQ(Resources::Root(), base / "other");
    EXPECT_EQ(Resources::LoadText("Data/LevelData/Level0"), "from the variable");

    // A variable that is set but empty counts as not set.
    setenv(Resources::rootVariable, "", 1);
    EXPECT_EQ(Resources::Root(), root);
    EXPECT_EQ(Resources::LoadText("Data/LevelData/Level0"), "from the start-up root");

    unsetenv(Resources::rootVariable);
    EXPECT_EQ(Resources::Root(), root);
    EXPECT_TRUE(Resources::Exists("Data/LevelData/Level0"));
    EXPECT_EQ(Resources::LoadAll("Data/LevelData").size(), 1u);
}

TEST_F(ResourcesRootTest, WithNeitherTheRootIsContentUnderTheWorkingFolder)
{
    unsetenv(Resources::rootVariable);
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), std::filesystem::path("content"));
}

}  // namespace
}  // namespace engine::test
