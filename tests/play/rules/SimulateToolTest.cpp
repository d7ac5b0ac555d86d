// vornique-tool simulate and board, as designers run them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "assembly/BoardScene.h"
#include "assembly/BoardTools.h"
#include "platform/json/Json.h"
#include "tests/support/EngineTest.h"
#include "tools/levels/LevelCommands.h"

namespace {

// Calls the command-line tools in process, as main would, and checks their exit codes and the JSON
// they print. Run passes the arguments, catches standard output and parses it; solve is looked up
// in the command table and reports on the error stream instead. The tests cover won and lost
// simulations, bad options, unreadable names and broken levels. Code 0 means that the tool did its
// work, and 1 comes with a reason.
class Tools : public testing_support::EngineTest {
protected:
    // Runs a command and reads what it printed.
    engine::Json Run(int (*command)(int, char**), std::vector<std::string> arguments, int& code)
    {
        // The pointers lead into the strings of the arguments parameter, which is this function's
        // own copy and outlives the call.
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        std::ostringstream out;
        // The tool writes to std::cout, so its buffer is swapped for the length of the call and
        // put back before the text is parsed.
        auto* previous = std::cout.rdbuf(out.rdbuf());
        code = command(static_cast<int>(argv.size()), argv.data());
        std::cout.rdbuf(previous);
        return engine::ParseJson(out.str());
    }
    static std::string Level(const std::string& name) { return std::string(VQ_TEST_LEVELS) + "/" + name; }
    // Finds the command by name in the table; if it is not listed, the test is marked as failed
    // and -1 is returned.
    static int Solve(int argc, char** argv)
    {
        for (const auto& command : levels::LevelCommands())
            if (command.name == "solve") return command.run(argc, argv);
        ADD_FAILURE() << "no solve command";
        return -1;
    }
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
    // The first swipe only bumps into the other car, but it still counts as a move.
    EXPECT_EQ(out["swipes"][0]["countedMove"], true);
    // The bump and the two exits use up all three moves, and the level is still won because the
    // cars get out.
    EXPECT_EQ(out["movesLeft"], 0);
    // Cars that have left are not listed, so a won board reports none.
    EXPECT_TRUE(out["cars"].empty());
    const auto& sounds = out["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "CarHitDefault"), sounds.end());
    // The completion sound is the last one, so the simulation runs on until the level has really
    // ended.
    EXPECT_EQ(sounds.back(), "LevelComplete");
    EXPECT_EQ(out["popups"], engine::Json::array({"LevelCompleteCoinReward"}));
}

TEST_F(Tools, SimulateReportsALostLevelWithItsReason)
{
    int code = -1;
    const auto out =
        Run(GamePlay::RunSimulateTool,
            {"simulate", "--file", Level("pedestrian.json"), "--mode", "Level", "--swipes", "0:Left@2.5; 1:Right"}, code);
    // A lost level also exits with 0: the code tells whether the simulation ran, and the result
    // field tells how it ended.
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
        // The options of the case follow the common part, so both run on the same level file.
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        int code = -1;
        const auto out = Run(GamePlay::RunSimulateTool, arguments, code);
        ASSERT_EQ(code, 0) << c.reason;
        EXPECT_EQ(out["result"], "lost") << c.reason;
        EXPECT_EQ(out["gameOverReason"], c.reason);
        // Neither car got out: one run spends its moves bumping, the other waits 9 s on a clock of
        // 8.
        EXPECT_EQ(out["cars"].size(), 2u) << c.reason;
    }
}

TEST_F(Tools, BadArgumentsAndBadFilesExitWithTheReason)
{
    int code = 0;
    auto out = Run(GamePlay::RunSimulateTool, {"simulate", "--file", Level("two_cars.json"), "--swipes", "0:Sideways"}, code);
    EXPECT_EQ(code, 1);
    // The message quotes the faulty swipe as it was typed, so a designer can find it in a long
    // script.
    EXPECT_NE(out["error"].get<std::string>().find("0:Sideways"), std::string::npos);
    out = Run(GamePlay::RunBoardTool, {"board", "--file", Level("short_carid.json"), "--mode", "Level"}, code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out["error"].get<std::string>().find("CarId"), std::string::npos);
    out = Run(GamePlay::RunBoardTool, {"board", "--mode", "Sideways", "--number", "1"}, code);
    EXPECT_EQ(code, 1);
}

// Paths, swipes and file bytes that are not UTF-8 come back as a JSON error with the bytes
// written out, never as an abort.
TEST_F(Tools, BytesThatAreNotUtf8GetAClearError)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const std::string folder = testing::TempDir() + "vq-tools-utf8-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string badText = folder + "/bad-text.json";
    // The byte E9 opens a three-byte sequence in UTF-8, but a quote follows it, so the text is
    // invalid. The temporary stream closes at the end of the statement, so the file is complete
    // before a tool reads it.
    std::ofstream(badText) << "{\"Name\": \"caf\xE9\", \"PlaneScale\": {\"x\": 4, \"y\": 1, \"z\": 6}}";
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the e of "el" would become part of the escape.
    const std::string badName = folder + "/lev\xFF" + "el.json";
    // The content is a good level and only the name holds the odd byte, so the tools have to open
    // it and succeed.
    std::filesystem::copy_file(Level("two_cars.json"), badName);
    const struct {
        int (*command)(int, char**);
        std::vector<std::string> arguments;
        const char* shown;  // in the error, as it came
        int code;
    } cases[] = {
        {GamePlay::RunBoardTool, {"board", "--file", folder + "/no\xFFne.json", "--mode", "Level"}, "no\\xffne.json", 1},
        {GamePlay::RunSimulateTool, {"simulate", "--file", folder + "/no\xC3ne.json", "--swipes", "0:Up"}, "no\\xc3ne.json", 1},
        {GamePlay::RunBoardTool, {"board", "--file", badText, "--mode", "Level"}, "bad-text.json", 1},
        {GamePlay::RunSimulateTool, {"simulate", "--file", Level("two_cars.json"), "--swipes", "0:Up\xFE"}, "0:Up\\xfe", 1},
        {GamePlay::RunBoardTool, {"board", "--\xFF", "1"}, "--\\xff", 1},
        {GamePlay::RunBoardTool, {"board", "--file", badName, "--mode", "Level"}, "", 0},
        {GamePlay::RunSimulateTool, {"simulate", "--file", badName, "--swipes", "0:Up"}, "", 0},
    };
    for (const auto& c : cases) {
        // The option and its value name the failing case; every case has at least these three
        // arguments.
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2]);
        int code = -1;
        engine::Json out;
        // Run also parses the output, so this fails both when the tool throws and when it prints
        // something that is not JSON.
        ASSERT_NO_THROW(out = Run(c.command, c.arguments, code));
        EXPECT_EQ(code, c.code);
        if (c.code == 0) {
            // The file is opened by its real name, while the report writes the byte as the four
            // characters \xff, which keeps the JSON valid.
            EXPECT_EQ(out["file"], folder + "/lev\\xffel.json");
            continue;
        }
        ASSERT_TRUE(out.contains("error")) << engine::DumpJson(out);
        EXPECT_NE(out["error"].get<std::string>().find(c.shown), std::string::npos) << out["error"];
    }
    std::filesystem::remove_all(folder);
}

TEST_F(Tools, WaitsAndNumbersOutsideTheirRangeAreRefused)
{
    // The numbers sit at the edges of integer types: 4294967296 is 2 to the power of 32 and would
    // wrap to 0 in 32 bits, 2147483647 still fits a signed int but exceeds the limit, and the row
    // of nines does not fit 64 bits. They must be refused, not cut down.
    const struct {
        int (*command)(int, char**);
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {GamePlay::RunSimulateTool, {"--swipes", "0:Up@1e30"}, "a wait that is not a number of seconds from 0 to 600"},
        {GamePlay::RunSimulateTool, {"--swipes", "0:Up@nan"}, "a wait that is not a number"},
        {GamePlay::RunSimulateTool, {"--swipes", "0:Up@inf"}, "a wait that is not a number"},
        {GamePlay::RunSimulateTool,
         {"--level-number", "4294967296"},
         "the level number must be a whole number from 0 to 1000000000"},
        {GamePlay::RunBoardTool, {"--number", "2147483647"}, "from 0 to 1000000000, not 2147483647"},
        {GamePlay::RunBoardTool, {"--number", "99999999999999999999"}, "from 0 to 1000000000"},
        {GamePlay::RunBoardTool, {"--seed", "99999999999999999999"}, "--seed must be a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        // The tool's own name goes first, as in a real argv, and is chosen by the function under
        // test.
        std::vector<std::string> arguments{c.command == GamePlay::RunBoardTool ? "board" : "simulate", "--file",
                                           Level("two_cars.json")};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        int code = -1;
        const auto out = Run(c.command, arguments, code);
        EXPECT_EQ(code, 1);
        // A missing error field reads as an empty text, so the check fails and prints the whole
        // output instead of throwing.
        EXPECT_NE(out.value("error", "").find(c.problem), std::string::npos) << engine::DumpJson(out);
    }
    std::string swipes;
    // Counting from 0 to 1000 inclusive gives 1001 swipes, one more than allowed.
    for (int i = 0; i <= 1000; ++i) swipes += "0:Up;";
    int code = -1;
    const auto out = Run(GamePlay::RunSimulateTool, {"simulate", "--file", Level("two_cars.json"), "--swipes", swipes}, code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out["error"], "the script holds more than 1000 swipes");
}

// One bad file, four readers: the game, board, simulate and solve refuse it with the same fault.
TEST_F(Tools, TheGameAndEveryToolRefuseABadFileWithTheSameFault)
{
    const std::string folder = testing::TempDir() + "vq-tools-bounds-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    // Each level has one fault and is otherwise plausible, so the expected text shows which check
    // refused it. In the first, two cars stand at the same x with their centres only 10 units
    // apart.
    const struct {
        const char* name;
        const char* text;
        const char* fault;
    } cases[] = {
        {"overlapping",
         R"({"PlaneScale": {"x": 4, "y": 1, "z": 6}, "CarId": [0, 1],
             "CarData": [{"Position": {"x": -10, "z": -15}, "Scale": {"x": 2, "z": 3}},
                         {"Position": {"x": -10, "z": -5}, "Scale": {"x": 2, "z": 3}}]})",
         "CarData[1] overlaps car 0"},
        {"huge",
         R"({"PlaneScale": {"x": 100000, "y": 1, "z": 6}, "CarId": [0],
             "CarData": [{"Position": {"x": -10, "z": -15}, "Scale": {"x": 2, "z": 3}}]})",
         "PlaneScale.x is 100000, outside 1 to 40 cells"},
        {"multiplier",
         R"({"PlaneScale": {"x": 4, "y": 1, "z": 6}, "CarId": [0], "ChallengeTimeMultiplier": 2147483647,
             "CarData": [{"Position": {"x": -10, "z": -15}, "Scale": {"x": 2, "z": 3}}]})",
         "ChallengeTimeMultiplier is 2147483647, outside 0 to 10000"},
        {"negative",
         R"({"PlaneScale": {"x": 4, "y": 1, "z": 6}, "CarId": [0],
             "CarData": [{"Position": {"x": -10, "z": -15}, "Scale": {"x": -2, "z": 3}}]})",
         "CarData[0].Scale.x is -2"},
        {"outside",
         R"({"PlaneScale": {"x": 4, "y": 1, "z": 6}, "CarId": [0],
             "CarData": [{"Position": {"x": 60, "z": -15}, "Scale": {"x": 2, "z": 3}}]})",
         "CarData[0] at (60, -15) does not stand on the lot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable refers to the array element itself, so the subtraction gives its index
        // and the files are named Level0.json to Level4.json.
        const std::string file = folder + "/Level" + std::to_string(&c - cases) + ".json";
        // The unnamed stream is closed at the end of this statement, so the readers below find the
        // whole text on disk.
        std::ofstream(file) << c.text;
        int code = -1;
        auto out = Run(GamePlay::RunBoardTool, {"board", "--file", file, "--mode", "Level"}, code);
        EXPECT_EQ(code, 1);
        EXPECT_NE(out.value("error", "").find(c.fault), std::string::npos) << "board: " << engine::DumpJson(out);
        out = Run(GamePlay::RunSimulateTool, {"simulate", "--file", file, "--mode", "Level", "--swipes", "0:Up"}, code);
        EXPECT_EQ(code, 1);
        EXPECT_NE(out.value("error", "").find(c.fault), std::string::npos) << "simulate: " << engine::DumpJson(out);

        // The strings are held in an array because argv needs writable characters that live until
        // the call returns.
        std::string arguments[] = {"solve", "--file", file};
        char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data()};
        std::ostringstream errors;
        // Solve reports its fault as plain text on the error stream, so Run, which parses standard
        // output, cannot be used here.
        auto* saved = std::cerr.rdbuf(errors.rdbuf());
        code = Solve(3, argv);
        // The real stream is put back before the checks.
        std::cerr.rdbuf(saved);
        EXPECT_EQ(code, 1);
        EXPECT_NE(errors.str().find(c.fault), std::string::npos) << "solve: " << errors.str();

        // The game's --board option.
        std::string error;
        // The game's own loader returns false and leaves the reason in the string; it has to
        // contain the same fault text as the tools' messages.
        EXPECT_FALSE(app::UseLevelFile({file, app::BoardMode::Level}, error));
        EXPECT_NE(error.find(c.fault), std::string::npos) << "the game: " << error;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(Tools, BoardDescribesTheBuiltBoard)
{
    int code = -1;
    const auto out = Run(GamePlay::RunBoardTool, {"board", "--file", Level("walls.json"), "--mode", "BossChallenge"}, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(out["mode"], "BossChallenge");
    // The default rotation means that the board is built as the file describes it, not mirrored.
    EXPECT_EQ(out["rotateType"], "Default");
    EXPECT_EQ(out["targetMoves"], 27);
    EXPECT_EQ(out["walls"].size(), 3u);
    EXPECT_EQ(out["cars"][0]["class"], "X3");
}

}  // namespace
