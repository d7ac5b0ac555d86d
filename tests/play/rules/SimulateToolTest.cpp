// vornique-tool simulate and board, as designers run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "assembly/BoardTools.h"
#include "platform/json/Json.h"
#include "tests/support/EngineTest.h"

namespace {

class Tools : public testing_support::EngineTest {
protected:
    // Runs a command and reads what it printed.
    engine::Json Run(int (*command)(int, char**), std::vector<std::string> arguments, int& code)
    {
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        std::ostringstream out;
        auto* previous = std::cout.rdbuf(out.rdbuf());
        code = command(static_cast<int>(argv.size()), argv.data());
        std::cout.rdbuf(previous);
        return engine::ParseJson(out.str());
    }
    static std::string Level(const std::string& name) { return std::string(VQ_TEST_LEVELS) + "/" + name; }
};

TEST_F(Tools, SimulateReportsAWonLevel)
{
    int code = -1;
    const auto out =
        Run(GamePlay::RunSimulateTool,
            {"simulate", "--file", Level("two_cars.json"), "--mode", "Level", "--swipes", "0:Up; 1:Right; 0:Up"}, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(out["result"], "won");
    ASSERT_EQ(out["swipes"].size(), 3u);
    EXPECT_EQ(out["swipes"][0]["applied"], true);
    EXPECT_EQ(out["swipes"][0]["countedMove"], true);
    EXPECT_EQ(out["movesLeft"], 0);
    EXPECT_TRUE(out["cars"].empty());
    const auto& sounds = out["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "CarHitDefault"), sounds.end());
    EXPECT_EQ(sounds.back(), "LevelComplete");
    EXPECT_EQ(out["popups"], engine::Json::array({"LevelCompleteCoinReward"}));
}

TEST_F(Tools, SimulateReportsALostLevelWithItsReason)
{
    int code = -1;
    const auto out =
        Run(GamePlay::RunSimulateTool,
            {"simulate", "--file", Level("pedestrian.json"), "--mode", "Level", "--swipes", "0:Left@2.5; 1:Right"}, code);
    ASSERT_EQ(code, 0);
    // A swipe across the parked car's axis moves nothing; by then the figure waits above that car,
    // and the other car slides into it.
    EXPECT_EQ(out["swipes"][0]["applied"], false);
    EXPECT_EQ(out["swipes"][1]["applied"], true);
    EXPECT_EQ(out["result"], "lost") << engine::DumpJson(out);
    EXPECT_EQ(out["gameOverReason"], "HitPerson");
    EXPECT_EQ(out["popups"], engine::Json::array({"GameOver"}));
}

TEST_F(Tools, SimulateReportsRunningOutOfMovesAndOfTime)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const Case cases[] = {
        // Three moves, all spent bumping.
        {{"--mode", "Level", "--swipes", "0:Up;0:Up;0:Up"}, "OutOfMoves"},
        // Boss challenge 535 is timed: 8 seconds, and the first move starts the clock.
        {{"--mode", "BossChallenge", "--number", "535", "--swipes", "0:Up@9"}, "OutOfTime"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"simulate", "--file", Level("two_cars.json")};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        int code = -1;
        const auto out = Run(GamePlay::RunSimulateTool, arguments, code);
        ASSERT_EQ(code, 0) << c.reason;
        EXPECT_EQ(out["result"], "lost") << c.reason;
        EXPECT_EQ(out["gameOverReason"], c.reason);
        EXPECT_EQ(out["cars"].size(), 2u) << c.reason;
    }
}

TEST_F(Tools, BadArgumentsAndBadFilesExitWithTheReason)
{
    int code = 0;
    auto out = Run(GamePlay::RunSimulateTool, {"simulate", "--file", Level("two_cars.json"), "--swipes", "0:Sideways"}, code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out["error"].get<std::string>().find("0:Sideways"), std::string::npos);
    out = Run(GamePlay::RunBoardTool, {"board", "--file", Level("short_carid.json"), "--mode", "Level"}, code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out["error"].get<std::string>().find("CarId"), std::string::npos);
    out = Run(GamePlay::RunBoardTool, {"board", "--mode", "Sideways", "--number", "1"}, code);
    EXPECT_EQ(code, 1);
}

TEST_F(Tools, BoardDescribesTheBuiltBoard)
{
    int code = -1;
    const auto out = Run(GamePlay::RunBoardTool, {"board", "--file", Level("walls.json"), "--mode", "BossChallenge"}, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(out["mode"], "BossChallenge");
    EXPECT_EQ(out["rotateType"], "Default");
    EXPECT_EQ(out["targetMoves"], 27);
    EXPECT_EQ(out["walls"].size(), 3u);
    EXPECT_EQ(out["cars"][0]["class"], "X3");
}

}  // namespace
