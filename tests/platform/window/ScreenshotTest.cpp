// Screenshots a script or the screenshot key asks for never replace a file: they go to the data
// folder's screenshots folder, take only names ending in .png, and number a name already taken.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device/DataFolder.h"
#include "platform/device/ScreenCapture.h"
#include "platform/prefs/KeyValueStore.h"
#include "platform/window/InputScript.h"
#include "platform/window/ScriptRunner.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::window;
namespace fs = std::filesystem;

// Takes screenshots, directly through ScreenCapture or by running a script, inside a temporary
// data folder, and compares file bytes to show that nothing already there was changed. The fixture
// redirects DataFolder and installs a provider that supplies a tiny picture in place of a real
// screen. Tests change the picture's shade between shots so that the saved files differ. Names are
// checked first, then numbering of repeated names, then symbolic links placed where a shot would
// go.
std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Screenshots : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Read before the folder is switched, because TearDown needs it to put the old one back.
        previous = DataFolder::Current();
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier run with the same id may have left.
        data = fs::temp_directory_path() / ("vq-screenshots-" + std::to_string(::getpid()));
        fs::remove_all(data);
        ASSERT_TRUE(DataFolder::Use(data));
        // A two by two picture, its first pixel telling one capture from the next.
        ScreenCapture::SetProvider([this] { return Image{2, 2, std::vector<std::uint8_t>(16, shade)}; });
    }
    void TearDown() override
    {
        // The provider holds a pointer to this fixture, so it must be dropped before the fixture
        // is destroyed.
        ScreenCapture::SetProvider(nullptr);
        DataFolder::Use(previous);
        fs::remove_all(data);
        EngineTest::TearDown();
    }

    fs::path previous, data;
    // The provider reads this at the moment of capture, so setting it between two shots changes
    // only the later one. It fills all 16 bytes, four for each of the 2 x 2 pixels.
    std::uint8_t shade = 10;
};

TEST_F(Screenshots, NamesOfTheGamesFilesFoldersAndOddNamesAreRefused)
{
    {
        // The inner block ends the store's life before its file is read for comparison.
        auto store = KeyValueStore::Open(data / "prefs.sqlite3");
        store.SetInt("CommonGameData_Coin", 120);
    }
    std::ofstream(data / "vornique.log") << "[info] a line\n";
    const std::string storeBytes = Bytes(data / "prefs.sqlite3");

    const struct {
        const char* name;
        const char* problem;
    } cases[] = {
        {"prefs.sqlite3", "does not end in .png"},
        {"vornique.log", "does not end in .png"},
        {"../prefs.png", "names a folder"},
        {"/tmp/board.png", "names a folder"},
        {"..\\board.png", "names a folder"},
        {".png", "begins with a dot"},
        {"bad\x01name.png", "holds a control character"},
        {"", "needs a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(ScreenCapture::ProblemWithName(c.name).find(c.problem), std::string::npos)
            << ScreenCapture::ProblemWithName(c.name);
        EXPECT_FALSE(ScreenCapture::SaveToDataFolder(c.name));
    }
    // 121 letters and the extension make 125 bytes, over the limit of 120.
    EXPECT_NE(ScreenCapture::ProblemWithName(std::string(121, 'x') + ".png").find("longer than 120 bytes"), std::string::npos);
    EXPECT_EQ(ScreenCapture::ProblemWithName("TestImage540 x 960 0.png"), "") << "the screenshot key's own names";
    // The ending is matched whatever its case.
    EXPECT_EQ(ScreenCapture::ProblemWithName("Board.PNG"), "");

    // A script naming them is refused at its line, before anything runs.
    const auto script = InputScript::Parse("1 screenshot prefs.sqlite3\n2 screenshot vornique.log\n", "shots.vqs");
    // Parsing alone reports both lines; no runner is ever made for this script.
    ASSERT_EQ(script.errors().size(), 2u);
    EXPECT_NE(script.errors()[0].find("shots.vqs:1: screenshot 'prefs.sqlite3' does not end in .png"), std::string::npos)
        << script.errors()[0];

    // The raw bytes are compared before the store is opened again, so that opening it cannot
    // affect the comparison.
    EXPECT_EQ(Bytes(data / "prefs.sqlite3"), storeBytes);
    EXPECT_EQ(KeyValueStore::Open(data / "prefs.sqlite3").GetInt("CommonGameData_Coin"), 120);
    EXPECT_EQ(Bytes(data / "vornique.log"), "[info] a line\n");
}

TEST_F(Screenshots, GoToTheirOwnFolderAndNeverReplaceAnEarlierOne)
{
    ScriptRunner runner(InputScript::Parse("0 screenshot board.png\n1 screenshot board.png\n2 screenshot board.png\n", "s"),
                        ScriptRunner::InputFeed());
    // Each call runs the one shot that has come due, which leaves room to change the shade before
    // the next.
    runner.Advance(0);
    shade = 20;
    runner.Advance(1);
    shade = 30;
    runner.Advance(2);
    EXPECT_EQ(runner.screenshotsSaved(), 3);
    const fs::path folder = data / "screenshots";
    EXPECT_EQ(ScreenCapture::Folder(), folder);
    ASSERT_TRUE(fs::exists(folder / "board.png"));
    // Numbering starts at 2, and the number goes before the extension.
    ASSERT_TRUE(fs::exists(folder / "board-2.png"));
    ASSERT_TRUE(fs::exists(folder / "board-3.png"));
    EXPECT_NE(Bytes(folder / "board.png"), Bytes(folder / "board-2.png")) << "the first is kept as it was";
    EXPECT_TRUE(log.Contains("Screenshot saved to " + (folder / "board-3.png").string()));
    EXPECT_FALSE(fs::exists(data / "board.png"));
}

TEST_F(Screenshots, LinksInTheWayAreNotFollowed)
{
    {
        auto store = KeyValueStore::Open(data / "prefs.sqlite3");
        store.SetInt("CommonGameData_Coin", 7);
    }
    const std::string storeBytes = Bytes(data / "prefs.sqlite3");
    // A link with a screenshot's name, pointing at the store: the shot takes the next name.
    fs::create_directories(data / "screenshots");
    // The link leads to a real file, so a write that followed it would overwrite the store and
    // show up in the byte comparison below.
    fs::create_symlink(data / "prefs.sqlite3", data / "screenshots" / "shot.png");
    const auto saved = ScreenCapture::SaveToDataFolder("shot.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, data / "screenshots" / "shot-2.png");
    EXPECT_EQ(Bytes(data / "prefs.sqlite3"), storeBytes);

    // The screenshots folder itself a link to elsewhere: nothing is written there.
    const fs::path elsewhere = data / "elsewhere";
    fs::create_directories(elsewhere);
    // remove_all deletes the shot.png link itself and not what it points to, so the store survives
    // this step.
    fs::remove_all(data / "screenshots");
    fs::create_directory_symlink(elsewhere, data / "screenshots");
    EXPECT_FALSE(ScreenCapture::SaveToDataFolder("board.png"));
    EXPECT_TRUE(log.Contains("is not a folder of its own"));
    // An empty target shows that the refusal came before any file was created through the link.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace
