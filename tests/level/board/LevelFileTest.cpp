// Level files are checked before a board is built from them: sizes, counts and coordinates keep
// to bounds that every shipped file meets with room to spare; anything else is one line naming the
// field and the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "level/LevelBounds.h"
#include "level/LevelFile.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

using namespace GamePlay;
using engine::Json;

namespace {

namespace fs = std::filesystem;

// Most of these tests take a sound record, change one thing in it, write it out as text and hand
// it to the level reader, which answers with an empty string or one line of fault. Point, Car and
// the two record builders make the sound records, and tables of cases supply the changes with the
// fault each must cause. The first row of each table changes nothing, which shows that the later
// faults come from the change. The last two tests leave the tables: one covers size limits on
// texts and files, the other holds the shipped levels to half of each bound.
Json Point(float x, float z) { return Json{{"x", x}, {"y", 0}, {"z", z}}; }
// The position is in units and the size in cells of 10 units, so Car(5, 20, 3, 2) is 30 by 20
// units around (5, 20).
Json Car(float x, float z, float sx, float sz)
{
    return Json{{"Position", Point(x, z)}, {"Scale", {{"x", sx}, {"y", 1}, {"z", sz}}}};
}

// Two cars on a four by six lot: one standing up on the left, one across at the top.
Json TwoCars()
{
    // The lot runs from -20 to 20 and -30 to 30. With colliders 2 units smaller than their cells,
    // car 0 covers x from -19 to -1 and z from -29 to -1, and car 1 covers x from -9 to 19 and z
    // from 11 to 29. Walls and paths are left out, so a sound record does not need them.
    return Json{{"PlaneScale", {{"x", 4}, {"y", 1}, {"z", 6}}},
                {"CarData", {Car(-10, -15, 2, 3), Car(5, 20, 3, 2)}},
                {"CarId", {0, 1}},
                {"ChallengeTimeMultiplier", 3}};
}

// Car 1 reaches x = -24, past the lot's own edge at -20. That is allowed here, because an unblock
// lot gains half a cell on each side and then runs to -25.
Json TwoCarUnblock()
{
    return Json{{"PlaneScale", {{"x", 4}, {"y", 1}, {"z", 4}}},
                {"CarData", {Car(10, 10, 3, 2), Car(-15, -10, 2, 3)}},
                {"trueCarIndex", 0},
                {"hintDataList", {{{"index", 1}, {"direction", -1}}, {{"index", 0}, {"direction", 1}}}}};
}

// The record goes through text, not straight into the reader's structures, so faults of parsing,
// such as a number too large for a float, are covered too.
std::string LevelFault(const Json& record)
{
    LevelData level;
    return ReadLevelText(engine::DumpJson(record), level);
}

std::string UnblockFault(const Json& record)
{
    UnblockCarChallengeData challenge;
    return ReadUnblockText(engine::DumpJson(record), challenge);
}

// The vector is built explicitly so that the result is an array with count entries; a braced list
// would hold just the elements written in it.
Json Repeated(const Json& element, std::size_t count) { return Json(std::vector<Json>(count, element)); }

// The change works on a fresh copy of the sound record, and the fault is a fragment that must
// occur in the answer.
struct Case {
    const char* name;
    std::function<void(Json&)> change;
    const char* fault;  // empty: the record is sound
};

TEST(LevelFiles, RegularRecordsOutsideTheBoundsAreRefusedNamingTheFieldAndTheBound)
{
    // Many bounds are tested on both sides. Car 1 has a half depth of 9, so z = 21 ends exactly on
    // the edge at 30 and is accepted, while z = 22 ends at 31 and is refused. Touching is accepted
    // as well: at x = 8 its left side is at -1, just where car 0 ends.
    const Case cases[] = {
        {"the fixture as it is", [](Json&) {}, ""},
        {"a huge lot", [](Json& j) { j["PlaneScale"]["x"] = 1e5; }, "PlaneScale.x is 100000, outside 1 to 40 cells"},
        {"a lot of 1.1e8", [](Json& j) { j["PlaneScale"]["z"] = 1.1e8; }, "PlaneScale.z is 110000000, outside 1 to 40 cells"},
        {"a lot of no depth", [](Json& j) { j["PlaneScale"]["z"] = 0; }, "PlaneScale.z is 0, outside 1 to 40 cells"},
        {"a lot of negative width", [](Json& j) { j["PlaneScale"]["x"] = -4; }, "PlaneScale.x is -4"},
        {"a flat lot", [](Json& j) { j["PlaneScale"]["y"] = 0; }, "PlaneScale.y is 0; it must be above 0 and at most 40"},
        {"the largest lot",
         [](Json& j) {
             // The upper bound is inclusive on all three axes. The cars keep their places, since a
             // larger lot still holds them.
             j["PlaneScale"] = {{"x", 40}, {"y", 40}, {"z", 40}};
         },
         ""},
        {"no cars", [](Json& j) { j["CarData"] = Json::array(); }, "CarData is empty"},
        {"201 cars", [](Json& j) { j["CarData"] = Repeated(j["CarData"][0], 201); }, "CarData has 201 entries, more than 200"},
        {"a car of negative length", [](Json& j) { j["CarData"][0]["Scale"]["z"] = -3; }, "CarData[0].Scale.z is -3"},
        {"a car of no width", [](Json& j) { j["CarData"][1]["Scale"]["z"] = 0; }, "CarData[1].Scale.z is 0; it must be above 0"},
        {"a car the size of a town", [](Json& j) { j["CarData"][1]["Scale"]["x"] = 1e7; }, "CarData[1].Scale.x is 10000000"},
        {"a car far off the lot", [](Json& j) { j["CarData"][1]["Position"]["x"] = 1000; },
         "CarData[1] at (1000, 20) does not stand on the lot, which runs from -20 to 20 across and -30 to 30 along"},
        {"a car over the edge", [](Json& j) { j["CarData"][1]["Position"]["z"] = 22; }, "CarData[1] at (5, 22) does not stand"},
        {"a car with its collider on the edge", [](Json& j) { j["CarData"][1]["Position"]["z"] = 21; }, ""},
        {"a car on another", [](Json& j) { j["CarData"][1] = Car(-10, -5, 2, 3); }, "CarData[1] overlaps car 0"},
        {"cars whose colliders touch", [](Json& j) { j["CarData"][1] = Car(8, -15, 2, 3); }, ""},
        {"no car numbers", [](Json& j) { j.erase("CarId"); }, "CarId is missing"},
        {"too few car numbers", [](Json& j) { j["CarId"] = {0}; }, "CarId has no entry for car 1"},
        {"1001 walls", [](Json& j) { j["WallData"] = Repeated(Point(0, 0), 1001); }, "WallData has 1001 entries, more than 1000"},
        {"1000 walls", [](Json& j) { j["WallData"] = Repeated(Point(0, 0), 1000); }, ""},
        {"a wall far away",
         [](Json& j) {
             // The lot ends at z = -30 and walls may stand up to 10 units beyond, so -40 is the
             // limit and -41 is past it. The sound first wall shows that the message names the
             // right index.
             j["WallData"] = {Point(0, 0), Point(0, -41)};
         },
         "WallData[1] at (0, -41) is more than 10 units outside the lot"},
        {"a wall just outside the lot", [](Json& j) { j["WallData"] = {Point(30, 0)}; }, ""},
        {"a single path of 201 points", [](Json& j) { j["MovingObstaclePath"] = Repeated(Point(15, 0), 201); },
         "MovingObstaclePath has 201 entries, more than 200"},
        {"grouped paths of 1001 points",
         [](Json& j) {
             // The single count matches the number of points, so the total is the only thing out
             // of bounds here.
             j["MovingObstaclePaths"] = Repeated(Point(15, 0), 1001);
             j["MovingObstaclePathsCount"] = {1001};
         },
         "MovingObstaclePaths has 1001 entries, more than 1000"},
        {"101 grouped paths",
         [](Json& j) {
             // There is one point for each path, 101 in all and far below the limit for points, so
             // only the number of paths can be at fault.
             j["MovingObstaclePaths"] = Repeated(Point(15, 0), 101);
             j["MovingObstaclePathsCount"] = Repeated(1, 101);
         },
         "MovingObstaclePathsCount has 101 entries, more than 100"},
        {"a pedestrian far away",
         [](Json& j) {
             j["MovingObstaclePath"] = {Point(15, 0), Point(1e8, 0)};
         },
         "MovingObstaclePath[1] at (100000000, 0) is more than 10 units outside the lot"},
        {"grouped paths without counts", [](Json& j) { j["MovingObstaclePaths"] = {Point(15, 0)}; },
         "MovingObstaclePathsCount is missing"},
        {"a path of no points",
         [](Json& j) {
             j["MovingObstaclePaths"] = {Point(15, 0)};
             j["MovingObstaclePathsCount"] = {0};
         },
         "MovingObstaclePathsCount count 0 of path 0 is not positive"},
        {"a count past the points",
         [](Json& j) {
             // The first path uses one of the two points and leaves one for the second. The count
             // is the largest 32-bit integer, so adding it to the 1 already used would overflow;
             // the fault has to be found by comparing with the points left.
             j["MovingObstaclePaths"] = {Point(15, 0), Point(15, 10)};
             j["MovingObstaclePathsCount"] = {1, 2147483647};
         },
         "MovingObstaclePathsCount count 2147483647 of path 1 is more than the 1 points left"},
        {"the largest multiplier", [](Json& j) { j["ChallengeTimeMultiplier"] = 10000; }, ""},
        {"a multiplier that overflows the limits", [](Json& j) { j["ChallengeTimeMultiplier"] = 2147483647; },
         "ChallengeTimeMultiplier is 2147483647, outside 0 to 10000"},
        {"a negative multiplier", [](Json& j) { j["ChallengeTimeMultiplier"] = -1; }, "ChallengeTimeMultiplier is -1"},
        {"a multiplier past 32 bits", [](Json& j) { j["ChallengeTimeMultiplier"] = 1e10; }, "ChallengeTimeMultiplier: integer"},
        {"a number past a float", [](Json& j) { j["CarData"][0]["Position"]["x"] = 1e39; }, "number 1e+39 is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is built anew for each case, otherwise one change would carry over into the
        // next.
        Json record = TwoCars();
        c.change(record);
        const std::string fault = LevelFault(record);
        // Sound cases need their own comparison. Searching for an empty fragment succeeds in any
        // text, so the check below would pass them whatever the fault said.
        if (*c.fault == '\0') EXPECT_EQ(fault, "");
        else EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

TEST(LevelFiles, UnblockRecordsOutsideTheBoundsAreRefused)
{
    // With the margin the lot runs from -25 to 25. Car 1 has a half depth of 14, so at z = -11 it
    // ends exactly at -25 and is accepted, while at -12 it ends at -26 and is refused. Hints keep
    // to the lot without its margin, which is why -21 is already outside.
    const Case cases[] = {
        {"the fixture as it is", [](Json&) {}, ""},
        {"a car in the wall ring's margin", [](Json& j) { j["CarData"][1]["Position"]["z"] = -11; }, ""},
        {"a car past the margin", [](Json& j) { j["CarData"][1]["Position"]["z"] = -12; },
         "CarData[1] at (-15, -12) does not stand"},
        {"no marked car", [](Json& j) { j["trueCarIndex"] = 2; }, "trueCarIndex 2 names no car: CarData has 2"},
        {"a negative marked car", [](Json& j) { j["trueCarIndex"] = -1; }, "trueCarIndex -1 names no car"},
        {"a hint for no car", [](Json& j) { j["hintDataList"][1]["index"] = 7; }, "hintDataList[1].index 7 names no car"},
        {"a hint past the lot", [](Json& j) { j["hintDataList"][0]["direction"] = -21; },
         "hintDataList[0].direction is -21, outside -20 to 20"},
        {"1001 hints", [](Json& j) { j["hintDataList"] = Repeated(j["hintDataList"][0], 1001); },
         "hintDataList has 1001 entries, more than 1000"},
        {"overlapping cars", [](Json& j) { j["CarData"][1] = j["CarData"][0]; }, "CarData[1] overlaps car 0"},
        {"a lot of 1e7", [](Json& j) { j["PlaneScale"]["x"] = 1e7; }, "PlaneScale.x is 10000000, outside 1 to 40 cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json record = TwoCarUnblock();
        c.change(record);
        const std::string fault = UnblockFault(record);
        if (*c.fault == '\0') EXPECT_EQ(fault, "");
        else EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

TEST(LevelFiles, TextsAndFilesPastTheSizeBoundAreRefusedBeforeTheyAreParsed)
{
    Json record = TwoCars();
    // This one field fills the whole bound, and the rest of the record pushes the text past it.
    record["Name"] = std::string(Bounds::kMaxFileBytes, 'x');
    // Only the leading digits are compared, because the exact size depends on how the rest of the
    // record is written. The failure output is cut to 80 characters.
    EXPECT_NE(LevelFault(record).find("too large: 1048"), std::string::npos) << LevelFault(record).substr(0, 80);

    // The process number keeps test runs that go on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vq-level-file-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string problem;
    EXPECT_FALSE(ReadLevelFileText(folder, problem));
    EXPECT_EQ(problem, "is a folder, not a level file");
    // The read has to stop by itself once the bound is passed, since waiting for the end of this
    // file would hang the test.
    EXPECT_FALSE(ReadLevelFileText("/dev/zero", problem)) << "a file that never ends";
    EXPECT_EQ(problem, "is larger than the 1048576 bytes a level file may hold");
    EXPECT_FALSE(ReadLevelFileText(folder / "none.json", problem));
    EXPECT_EQ(problem, "cannot be read");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the next line reads it.
    std::ofstream(folder / "level.json") << engine::DumpJson(TwoCars());
    EXPECT_EQ(ReadLevelFileText(folder / "level.json", problem), engine::DumpJson(TwoCars()));
    fs::remove_all(folder);

    try {
        // Unlike the functions above, this one reports a fault by throwing, and puts the given
        // name in front of it. One byte over the bound is enough.
        ParseLevelData(std::string(Bounds::kMaxFileBytes + 1, ' '), "Data/LevelData/Level3");
        FAIL() << "an oversized text was parsed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Level file Data/LevelData/Level3: too large: 1048577 bytes", 0), 0u) << e.what();
    }
}

// The levels are regenerated from time to time: they must keep to half of every bound.
TEST(LevelFiles, EveryShippedFileKeepsToHalfOfEachBound)
{
    const fs::path data = engine::Resources::Root() / "Data";
    // These hold the largest value seen over all files. They are compared with the bounds once,
    // after the loop, so a failure there tells the size but not the file.
    float lot = 0;
    std::size_t cars = 0, walls = 0, single = 0, grouped = 0, hints = 0, files = 0;
    int multiplier = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        ++files;
        std::string problem;
        const auto text = ReadLevelFileText(entry.path(), problem);
        ASSERT_TRUE(text) << problem;
        // The start of the file name decides which reader is used, so an unblock level under
        // another name would be read as a regular one.
        if (entry.path().filename().string().rfind("UnblockChallenge", 0) == 0) {
            UnblockCarChallengeData challenge;
            ASSERT_EQ(ReadUnblockText(*text, challenge), "");
            lot = std::max({lot, challenge.PlaneScale.x, challenge.PlaneScale.z});
            cars = std::max(cars, challenge.CarData.size());
            hints = std::max(hints, challenge.hintDataList.size());
        } else {
            LevelData level;
            ASSERT_EQ(ReadLevelText(*text, level), "");
            lot = std::max({lot, level.PlaneScale.x, level.PlaneScale.z});
            cars = std::max(cars, level.CarData.size());
            walls = std::max(walls, level.WallData.size());
            single = std::max(single, level.MovingObstaclePath.size());
            grouped = std::max(grouped, level.MovingObstaclePaths.size());
            multiplier = std::max(multiplier, level.ChallengeTimeMultiplier);
        }
        // The size is checked file by file, inside the trace, so this failure does name its file.
        EXPECT_LE(text->size(), Bounds::kMaxFileBytes / 2);
    }
    // The count is exact: adding or removing a shipped level means changing it here. It also keeps
    // an empty or misplaced folder from passing.
    EXPECT_EQ(files, 575u + 530u + 530u);
    // Half of 40 cells is 20, so a new level with a side of 21 fails here although the reader
    // would still accept it.
    EXPECT_LE(lot, Bounds::kMaxLotCells / 2);
    EXPECT_LE(cars, Bounds::kMaxCars / 2);
    EXPECT_LE(walls, Bounds::kMaxWalls / 2);
    EXPECT_LE(single, Bounds::kMaxSinglePathPoints / 2);
    EXPECT_LE(grouped, Bounds::kMaxGroupedPathPoints / 2);
    EXPECT_LE(multiplier, Bounds::kMaxChallengeTimeMultiplier / 2);
    EXPECT_LE(hints, Bounds::kMaxHintSteps / 2);
}

}  // namespace
