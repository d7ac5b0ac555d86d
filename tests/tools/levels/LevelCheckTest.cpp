// `levels check` on broken files: each broken rule is reported with the file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "level/LevelBounds.h"
#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"
#include "tests/tools/levels/Boards.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelCommands.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/LevelSet.h"

namespace levels::test {
namespace {

namespace fs = std::filesystem;
using GamePlay::LevelData;
using GamePlay::UnblockCarChallengeData;

// The centre of the lowest, leftmost cell a car stands on.
GamePlay::Float_Vector CellUnder(const GamePlay::CarDataNew& car)
{
    // Position is the car's centre and a Scale of 1 is one cell of 10 units. With centre x -25 and
    // Scale.x 3 the left edge is at -40, so the first cell's centre is at -35.
    return {car.Position.x - 5 * car.Scale.x + 5, 0, car.Position.z - 5 * car.Scale.z + 5};
}

// Each test writes its files into a directory of its own and runs the real check on them through
// Check. Broken files start from generated ones, so the change a test makes is what the check has
// to find.
class LevelCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests running at the same time in separate
        // processes don't delete each other's files.
        dir_ =
            fs::temp_directory_path() / ("vq-levels-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run may have left files here under the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text)
    {
        const fs::path path = dir_ / name;
        // Binary mode keeps line endings as they are on every platform. The unnamed stream closes
        // at the end of the statement, so the text is on disk before the check reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::vector<Problem> Check(const fs::path& path)
    {
        CheckOptions options;
        options.files = {path};
        return CheckLevels(options).problems;
    }

    // Made once per file for the whole suite: the generator's searches are the slow part.
    static const std::string& Text(Mode mode, int number)
    {
        // try_emplace adds an empty entry only for a new key, and fresh then asks for the text to
        // be generated. Entries of a map stay in place as others are added, so the returned
        // references remain valid.
        static std::map<std::pair<Mode, int>, std::string> made;
        auto [at, fresh] = made.try_emplace({mode, number});
        if (fresh) at->second = GeneratedText(kDefaultSeed, mode, number);
        return at->second;
    }
    // Parsed again on each call, so a test may change its copy without touching the cached text.
    static LevelData Generated(Mode mode, int number) { return engine::ReadJson<LevelData>(Text(mode, number)); }
    static UnblockCarChallengeData GeneratedUnblock(int number)
    {
        return engine::ReadJson<UnblockCarChallengeData>(Text(Mode::UnblockChallenge, number));
    }

    fs::path dir_;
};

TEST_F(LevelCheck, GeneratedFilesPass)
{
    // Level 0 and unblock challenge 1 are here because they have rules of their own, on the
    // tutorial's cars and on the number of steps.
    EXPECT_TRUE(Check(Write("Level64.json", Text(Mode::Level, 64))).empty());
    EXPECT_TRUE(Check(Write("Level0.json", Text(Mode::Level, 0))).empty());
    EXPECT_TRUE(Check(Write("UnblockChallenge1.json", Text(Mode::UnblockChallenge, 1))).empty());
}

TEST_F(LevelCheck, BrokenRegularLevelsAreReported)
{
    const struct {
        const char* name;
        std::function<void(LevelData&)> breakIt;
        const char* reason;
    } cases[] = {
        {"short CarId", [](LevelData& l) { l.CarId->pop_back(); }, "CarId must hold one number per car"},
        {"moves below the fewest", [](LevelData& l) { l.ChallengeTimeMultiplier = 1; }, "is below the fewest moves"},
        {"overlapping cars", [](LevelData& l) { l.CarData[1] = l.CarData[0]; }, "overlaps car 0"},
        {"off the lanes", [](LevelData& l) { l.CarData[0].Position.x += 5; }, "off the lanes"},
        {"odd lot", [](LevelData& l) { l.PlaneScale.x += 1; }, "PlaneScale"},
        {"bad car",
         [](LevelData& l) {
             // A quarter cell wider: the same car to the game, not a car of the lanes to the check.
             auto& s = l.CarData[0].Scale;
             (s.x > s.z ? s.z : s.x) += 0.25f;
         },
         "is not a car"},
        {"wall on a car", [](LevelData& l) { l.WallData.push_back(CellUnder(l.CarData[0])); }, "stands on a car"},
        {"walkway through a car",
         [](LevelData& l) {
             // Starting from the lowest, leftmost cell puts the first point under the car
             // whichever way it lies. The second point is one cell further up.
             const auto p = CellUnder(l.CarData[0]);
             l.MovingObstaclePath = {p, {p.x, 0, p.z + 10}};
         },
         "runs through a parked car"},
        {"counts that do not fit",
         [](LevelData& l) {
             // Three points with a single path of 2 leave one point that belongs to no path.
             l.MovingObstaclePaths = {{-55, 0, -75}, {-45, 0, -75}, {-35, 0, -75}};
             l.MovingObstaclePathsCount = std::vector<int>{2};
         },
         "must split MovingObstaclePaths exactly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData level = Generated(Mode::Level, 64);
        c.breakIt(level);
        const fs::path path = Write("Level64.json", LevelText(level));
        const auto problems = Check(path);
        // Stops here on an empty list, because front() below needs an element.
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.front().file, path);
        bool found = false;
        // One break can bring several problems, as a short CarId does, so the reason may be in any
        // of them.
        for (const auto& p : problems) found = found || p.reason.find(c.reason) != std::string::npos;
        EXPECT_TRUE(found) << problems.front().reason;
    }
}

TEST_F(LevelCheck, UnsolvableAndUnfairBoardsAreReported)
{
    // A car walled in on both sides.
    const auto walled = LevelRecord(Lot(8, 8, {Across(3, 3, 2)}, {{1, 3}, {6, 3}}), "walled", 10);
    // Each wall fills only one of the two rows the car takes up, which is enough to stop it. The
    // generous base of 10 keeps the move count from being a second problem.
    const auto stuck = Check(Write("Level80.json", LevelText(walled)));
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_NE(stuck[0].reason.find("cannot be solved"), std::string::npos);

    // A giant boss challenge of three free cars with 3 as its base: 8 s for 3 moves is too short.
    const auto quick = LevelRecord(Lot(8, 10, {Across(3, 0, 0), Across(3, 4, 4), Upright(3, 6, 7)}), "giant", 3);
    // The file holds an ordinary level record, so only its name makes it a boss challenge. The
    // base equals the fewest moves, one for each free car, which leaves the time as the only
    // complaint.
    const auto tight = Check(Write("BossChallenge5.json", LevelText(quick)));
    ASSERT_EQ(tight.size(), 1u);
    EXPECT_NE(tight[0].reason.find("too short to play the 3 moves"), std::string::npos);

    // The tutorial's cars in an order the tutorial cannot play.
    LevelData tutorial = Generated(Mode::Level, 0);
    // The cars stand where they stood and only their order differs, so the tutorial's own rule is
    // the one that must notice.
    std::swap(tutorial.CarData[0], tutorial.CarData[1]);
    const auto wrong = Check(Write("Level0.json", LevelText(tutorial)));
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_NE(wrong[0].reason.find("level 0 must hold three cars"), std::string::npos);

    // Text that cannot be parsed has to come back as a problem of that file, not as an exception.
    EXPECT_NE(Check(Write("Level3.json", "{ not json")).front().reason.find("not a level file"), std::string::npos);
}

TEST_F(LevelCheck, BrokenUnblockChallengesAreReported)
{
    const struct {
        const char* name;
        int number;
        std::function<void(UnblockCarChallengeData&)> breakIt;
        const char* reason;
    } cases[] = {
        {"marked car out of range", 7, [](UnblockCarChallengeData& u) { u.trueCarIndex = 99; }, "names no car"},
        {"wrong hint", 7, [](UnblockCarChallengeData& u) { u.hintDataList.erase(u.hintDataList.begin()); },
         "hintDataList does not free"},
        {"longer hint", 7,
         [](UnblockCarChallengeData& u) {
             // The marked car's own last step, given twice with a step back between: still frees
             // it, but no longer the shortest.
             auto last = u.hintDataList.back();
             // The added steps go one way and back, so they cancel out: the hint grows by two
             // steps and still ends with the original last one.
             last.direction = 1;
             auto back = last;
             back.direction = -1;
             u.hintDataList.insert(u.hintDataList.end() - 1, {last, back});
         },
         "the shortest has"},
        {"second car in the marked row", 10,
         [](UnblockCarChallengeData& u) {
             // A copy of the marked car wherever its row has room for it on the lot.
             auto car = u.CarData[static_cast<std::size_t>(u.trueCarIndex)];
             // car is a copy, not a reference, because push_back may move the whole list in
             // memory.
             u.CarData.push_back(car);
             for (float x = -60; x <= 60; x += 5) {
                 u.CarData.back().Position.x = x;
                 // An empty answer means the game's own check accepts the board, so the complaint
                 // expected below must come from the level tool's rule. Positions are tried every
                 // half cell from -60 to 60.
                 if (GamePlay::CheckUnblockChallenge(u).empty()) return;
             }
             ADD_FAILURE() << "the marked car's row has no room for a second car";
         },
         "shares the marked car's row"},
        {"first challenge too long", 1, [](UnblockCarChallengeData& u) { u = GeneratedUnblock(10); }, "at most 5 steps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnblockCarChallengeData challenge = GeneratedUnblock(c.number);
        c.breakIt(challenge);
        // The number in the name is the case's, even where the contents were replaced: challenge
        // 10's board is saved as challenge 1 and must then meet the limit for the first one.
        const fs::path path = Write("UnblockChallenge" + std::to_string(c.number) + ".json", UnblockText(challenge));
        const auto problems = Check(path);
        ASSERT_FALSE(problems.empty());
        bool found = false;
        for (const auto& p : problems) found = found || (p.file == path && p.reason.find(c.reason) != std::string::npos);
        EXPECT_TRUE(found) << problems.front().reason;
    }
}

TEST_F(LevelCheck, ABoardTwiceIsReportedEvenMirrored)
{
    // A level mirrored left to right, and one turned about the lot's centre as the game's second
    // pass plays it: both the same board. An unblock challenge upside down is a board of its own,
    // since the game never mirrors those.
    const auto checkTwo = [&](const fs::path& first, const fs::path& second) {
        CheckOptions options;
        options.files = {first, second};
        return CheckLevels(options).problems;
    };
    const LevelData level = Generated(Mode::Level, 64);
    // With mz 1 only x changes sign, a mirror image; with -1 both do, a half turn. A car at (-25,
    // 10) goes to (25, 10) or (25, -10), and its Scale can stay since both moves keep it along the
    // same axis.
    for (const float mz : {1.f, -1.f}) {
        LevelData mirrored = level;
        for (auto& car : mirrored.CarData) car.Position = {-car.Position.x, 0, mz * car.Position.z};
        for (auto& wall : mirrored.WallData) wall = {-wall.x, 0, mz * wall.z};
        for (auto& point : mirrored.MovingObstaclePath) point = {-point.x, 0, mz * point.z};
        for (auto& point : mirrored.MovingObstaclePaths) point = {-point.x, 0, mz * point.z};
        const auto problems = checkTwo(Write("Level64.json", LevelText(level)), Write("Level65.json", LevelText(mirrored)));
        // Exactly one problem: the pair is reported once, not once for each file.
        ASSERT_EQ(problems.size(), 1u) << mz;
        EXPECT_NE(problems[0].reason.find("the same board as Level64.json"), std::string::npos) << problems[0].reason;
    }
    UnblockCarChallengeData challenge = GeneratedUnblock(7);
    // Only the cars are flipped, not the hints, so other problems may well be reported. The loop
    // below rules out just the one about the same board.
    for (auto& car : challenge.CarData) car.Position.z = -car.Position.z;
    const auto upsideDown = checkTwo(Write("UnblockChallenge7.json", Text(Mode::UnblockChallenge, 7)),
                                     Write("UnblockChallenge8.json", UnblockText(challenge)));
    for (const auto& problem : upsideDown) EXPECT_EQ(problem.reason.find("the same board"), std::string::npos) << problem.reason;
}

TEST_F(LevelCheck, CommandPrintsOneLinePerProblemAndFails)
{
    LevelData level = Generated(Mode::Level, 64);
    level.ChallengeTimeMultiplier = 1;
    level.CarId->pop_back();
    const fs::path path = Write("Level64.json", LevelText(level));

    // A copy of the command's function, so it can still be called once the loop over the list has
    // ended.
    std::function<int(int, char**)> run;
    for (auto& command : LevelCommands())
        if (command.name == "levels") run = command.run;
    // Calling an empty std::function would throw, so a missing command ends the test here.
    ASSERT_TRUE(run);
    std::string args[] = {"levels", "check", "--threads", "1", path.string()};
    // These pointers lead into the strings of args, which must outlive the call and stay unchanged
    // during it.
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data()};
    std::ostringstream out;
    auto* saved = std::cout.rdbuf(out.rdbuf());
    const int code = run(5, argv);
    // Put back before any expectation runs, since cout must not keep pointing at a buffer that
    // goes away with out.
    std::cout.rdbuf(saved);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find(path.string() + ": not a level file: CarId has no entry for car"), std::string::npos) << out.str();
    // The line break in the expected text shows that the reason ends its line.
    EXPECT_NE(out.str().find("CarId must hold one number per car\n"), std::string::npos) << out.str();

    const fs::path good = Write("Level65.json", Text(Mode::Level, 65));
    args[4] = good.string();
    // Assigning a new path may move the string's characters, so the old pointer can't be used
    // again.
    argv[4] = args[4].data();
    std::cout.rdbuf(out.rdbuf());
    const int fine = run(5, argv);
    std::cout.rdbuf(saved);
    EXPECT_EQ(fine, 0);
}

TEST(CommittedLevels, EveryFilePassesTheChecks)
{
    // All 1,635 files: readable, solvable, fair limits, the tutorial, the hints, no board twice.
    CheckOptions options;
    options.content = engine::Resources::Root();
    options.threads = DefaultThreads();
    const CheckReport report = CheckLevels(options);
    // 575 levels, 530 boss challenges and 530 unblock challenges. Without this count, files that
    // were never found would pass unnoticed.
    EXPECT_EQ(report.measures.size(), 1635u);
    for (const auto& problem : report.problems) ADD_FAILURE() << problem.file.string() << ": " << problem.reason;
}

}  // namespace
}  // namespace levels::test
