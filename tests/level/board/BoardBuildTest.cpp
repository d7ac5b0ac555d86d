// Boards built from fixture levels by the real construction routine.
#include <gtest/gtest.h>

#include <algorithm>

#include "assembly/BoardReport.h"
#include "assembly/BoardScene.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CameraFit.h"
#include "play/GamePlayManager.h"
#include "play/VehicleController.h"
#include "tests/level/board/GameFixture.h"

using namespace GamePlay;
using board_testing::GameFixture;
using engine::Json;
using engine::Vec3;

namespace {

// These tests build a fixture level through Build, then compare the JSON that DescribeBoard
// returns, or the live car and generator objects, with numbers worked out from the lot's size.
// Build comes first in each test, because the board, the cars and the generator are only looked at
// once it has run. ToVec and Filter turn the JSON into vectors and subsets that can be compared.
// The parameterised tests at the end cover levels that must not become a board, and look at the
// failure text and the log instead.
Vec3 ToVec(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// The matches are copied out in list order, so the result stays valid after the list it came from
// is gone.
std::vector<Json> Filter(const Json& list, const std::function<bool(const Json&)>& keep)
{
    std::vector<Json> out;
    for (const auto& item : list)
        if (keep(item)) out.push_back(item);
    return out;
}

class BoardBuild : public GameFixture {};

// A cell is 10 units, so four by six cells run from -20 to 20 and from -30 to 30. The ring's
// centre line lies 15 units further out, which gives x = 35 (20 + 15) and z = 45 (30 + 15).
TEST_F(BoardBuild, RoadRingAroundAFourBySixLot)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    const Json board = DescribeBoard();
    EXPECT_EQ(board["pathPoints"].size(), 64u);
    EXPECT_EQ(ToVec(board["lot"]["min"]), Vec3(-20, -4, -30));
    const Json& roads = board["roads"];
    // Only type 0 pieces are counted here, so the corners never add to a side.
    auto straight = [&](auto&& test) {
        return Filter(roads, [&](const Json& r) { return r["type"] == 0 && test(ToVec(r["position"])); }).size();
    };
    EXPECT_EQ(straight([](Vec3 p) { return p.x == 35; }), 6u);
    // The z bound keeps the count to pieces level with the lot. A straight piece of the exit road
    // on the same x would otherwise be counted as part of the left side.
    EXPECT_EQ(straight([](Vec3 p) { return p.x == -35 && p.z > -30; }), 6u);
    EXPECT_EQ(straight([](Vec3 p) { return p.z == 45; }), 4u);
    EXPECT_EQ(straight([](Vec3 p) { return p.z == -45; }), 4u);
    // The ring's lowest straight pieces are at z = -45, so a cut at -60 picks the exit road alone.
    // One piece every 10 units from -60 to -350 makes (350 - 60) / 10 + 1 = 30.
    const auto exitRoad = Filter(roads, [](const Json& r) { return r["type"] == 0 && ToVec(r["position"]).z <= -60; });
    ASSERT_EQ(exitRoad.size(), 30u);
    float lowest = 0;
    for (const auto& piece : exitRoad) lowest = std::min(lowest, ToVec(piece["position"]).z);
    EXPECT_EQ(lowest, -350.f);
    const auto corners = Filter(roads, [](const Json& r) { return r["type"] != 0; });
    ASSERT_EQ(corners.size(), 4u);
    // With four corners and a single type 2, the other three must have some type that is neither 0
    // nor 2.
    EXPECT_EQ(Filter(roads, [](const Json& r) { return r["type"] == 2; }).size(), 1u);
    // Every road piece carries its collider, tagged so the free-path rays know it.
    for (auto* object : engine::GameObject::FindGameObjectsWithTag("Road"))
        EXPECT_TRUE(object->GetComponent<engine::BoxCollider>());
}

TEST_F(BoardBuild, CarsArePlacedDressedAndNumbered)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    // The list is held by value, since a reference reached through operator[] would not keep a
    // temporary record alive.
    const Json cars = DescribeBoard()["cars"];
    ASSERT_EQ(cars.size(), 2u);
    // The comparison is exact, so this spelling has to match the word the report writes.
    EXPECT_EQ(cars[0]["orientation"], "Verticle");
    EXPECT_EQ(cars[1]["orientation"], "Horizontal");
    // Level 575, the default number in Build, is not mirrored, so x and z are expected without a
    // change of sign.
    EXPECT_EQ(ToVec(cars[1]["position"]), Vec3(5, -4, 20));
    EXPECT_EQ(cars[0]["texture"], 0);
    EXPECT_EQ(cars[1]["texture"], 1);
    EXPECT_EQ(cars[1]["carNumber"], 1);
    // Car colliders are narrower and shorter than their two-cell lanes and slots.
    auto* car = game.Car("0");
    ASSERT_TRUE(car);
    const auto size = car->GetComponent<engine::BoxCollider>()->bounds().size();
    // The collider gives up 2 units on each axis: two cells are 20 wide and leave 18, three cells
    // are 30 long and leave 28.
    EXPECT_FLOAT_EQ(size.x, 18.f);
    EXPECT_FLOAT_EQ(size.z, 28.f);
    EXPECT_FLOAT_EQ(car->Get_Half_Length(), 14.f);
}

TEST_F(BoardBuild, LimitsRewardAndMirroring)
{
    // Level 3 of the first pass is mirrored through the lot's centre; its multiplier is 25.
    ASSERT_TRUE(Build("walls.json", Mode::Level, 3)) << game.failure();
    const Json board = DescribeBoard();
    EXPECT_EQ(board["rotateType"], "Reverse");
    EXPECT_EQ(board["targetMoves"], 27);
    EXPECT_EQ(board["targetTime"], 65);
    // One CarId entry, 6 to 8 coins each below level 50.
    EXPECT_GE(board["reward"].get<int>(), 6);
    EXPECT_LE(board["reward"].get<int>(), 8);
    // Mirroring through a centre at the origin changes the sign of x and z and leaves y alone, so
    // (10, 15) corresponds to (-10, -15) before the turn.
    EXPECT_EQ(ToVec(board["cars"][0]["position"]), Vec3(10, -4, 15));
    // This car is at index 0 but carries number 7, so the number cannot come from the position in
    // the list.
    EXPECT_EQ(board["cars"][0]["carNumber"], 7);
}

TEST_F(BoardBuild, WallsObstaclesAndGroupedPedestrians)
{
    ASSERT_TRUE(Build("walls.json")) << game.failure();
    const Json board = DescribeBoard();
    // This gives the y rotation of the first wall at exactly that point. The -1 for no wall
    // differs from both 0 and 90, so a missing wall fails the comparison rather than passing as
    // unrotated.
    auto wallAt = [&](Vec3 p) {
        for (const auto& wall : board["walls"])
            if (ToVec(wall["position"]) == p) return ToVec(wall["rotation"]).y;
        return -1.f;
    };
    EXPECT_EQ(wallAt({0, -4, 25}), 90.f);
    EXPECT_EQ(wallAt({15, -4, 0}), 0.f);
    EXPECT_EQ(wallAt({18, -4, 22}), 90.f);
    ASSERT_EQ(board["obstacles"].size(), 1u);
    EXPECT_EQ(ToVec(board["obstacles"][0]["position"]), Vec3(0, -4, 0));
    ASSERT_EQ(board["pedestrianPaths"].size(), 2u);
    std::vector<std::size_t> sizes{board["pedestrianPaths"][0].size(), board["pedestrianPaths"][1].size()};
    // Sorting makes the check independent of the order in which the paths were grouped.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 4}));
}

TEST_F(BoardBuild, UnblockLotGainsAMarginAndAWallRingWithOneGap)
{
    ASSERT_TRUE(Build("unblock_small.json", Mode::UnblockChallenge, 2)) << game.failure();
    Json board = DescribeBoard();
    // An unblock lot is one cell larger on x and z than its file says, so 4 by 5 here stands for 3
    // by 4 in the level.
    EXPECT_EQ(ToVec(board["planeScale"]), Vec3(4, 2, 5));
    EXPECT_EQ(ToVec(board["groundScale"]), Vec3(13, 11, 14));
    EXPECT_EQ(ToVec(board["fenceScale"]), Vec3(34, 1, 24));
    EXPECT_EQ(board["rotateType"], "Default");
    // Car 2 is the marked one. It needs a material of its own, so that its look can differ from
    // that of the other cars.
    EXPECT_EQ(board["cars"][2]["uniqueMaterial"], true);
    EXPECT_EQ(board["cars"][2]["textureName"], "Car/CarTexture/CarTheme1_1");
    // The cars in its way wear the theme's muted blocker colours.
    for (int blocker : {0, 1})
        EXPECT_EQ(board["cars"][blocker]["textureName"].get<std::string>().rfind("Car/CarTexture/Blocker_", 0), 0u);
    EXPECT_EQ(board["cars"][2]["carNumber"], 2);
    // Both limits are expected to be 0 in this mode, unlike the regular level above with its 27
    // moves.
    EXPECT_EQ(board["targetMoves"], 0);
    EXPECT_EQ(board["targetTime"], 0);
}

TEST_F(BoardBuild, UnblockRingOfAFourByFourLot)
{
    ASSERT_TRUE(Build("unblock_ring.json", Mode::UnblockChallenge, 2)) << game.failure();
    const Json board = DescribeBoard();
    EXPECT_EQ(board["wallCorners"].size(), 4u);
    // 4 walls a side, less the three right-hand ones level with the marked car at z = 5.
    EXPECT_EQ(board["walls"].size(), 13u);
    // The margin turns four by four cells into five by five, so the right side is at x = 25. Walls
    // 10 units apart would stand at z = -15, -5, 5 and 15; the gap takes the last three and leaves
    // -15.
    std::vector<float> right;
    for (const auto& wall : board["walls"])
        if (ToVec(wall["position"]).x == 25.f) right.push_back(ToVec(wall["position"]).z);
    EXPECT_EQ(right, std::vector<float>{-15.f});
}

TEST_F(BoardBuild, ABoardPinnedToUnblockPlaysAsUnblockAfterTheFlowReturnsToLevels)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    std::string error;
    // The file is pinned together with its mode. The next board has to take the mode from here,
    // not from the challenge type set below.
    ASSERT_TRUE(app::UseLevelFile({LevelFile("unblock_ring.json"), app::BoardMode::UnblockChallenge}, error)) << error;
    // The home screen and the play button put the mode back to regular levels before the swap.
    game.Game().challengeType = Mode::Level;
    // This reference must be taken before the reset. It turns false once the old generator is
    // destroyed, which is how the wait below knows that the swap has happened.
    engine::Ref<LevelGenerator> previous(LevelGenerator::Instance());
    GamePlayManager::Instance()->Reset_Level();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* generator = LevelGenerator::Instance();
            // The old generator already has boardReady set, so without the check on previous the
            // wait could end at once on the old board.
            return generator && !previous && generator->boardReady;
        },
        10.f));
    EXPECT_EQ(LevelGenerator::Instance()->failure, "");
    EXPECT_EQ(game.Game().challengeType, Mode::UnblockChallenge);
    EXPECT_EQ(DescribeBoard()["wallCorners"].size(), 4u);
}

// Both sides of the four by six lot are below 12 and count as 12, so the width is 12 + 12 * 0.6 =
// 19.2. Set_Camera is then given sizes directly, without a new board: 20 by 16 is above the
// minimum and gives 20 + 16 * 0.6 = 29.6.
TEST_F(BoardBuild, CameraFramingClampsSmallLots)
{
    ASSERT_TRUE(Build("two_cars.json")) << game.failure();
    LevelGenerator& generator = game.Generator();
    // The play camera's rig turns it a quarter turn: the framing counts the lot's depth in too.
    EXPECT_FLOAT_EQ(generator._cameraHorizontalFov, 12 + 12 * 0.6f);
    EXPECT_FLOAT_EQ(generator.cameraFit->mainAreaHeight, 12.f);
    EXPECT_FLOAT_EQ(generator.cameraFit->horizontalFov, 12 + 12 * 0.6f + generator.zoomSize);
    generator.Set_Camera({20, 1, 16});
    EXPECT_FLOAT_EQ(generator._cameraHorizontalFov, 20 + 16 * 0.6f);
    EXPECT_FLOAT_EQ(generator.cameraFit->transform().localPosition().x, 20 * 0.6875f - 104.43f);
    // Looking along z, the framing width is the lot's width, at least 12.
    for (float yaw : {0.f, 180.f}) {
        // The yaw is set before Set_Camera because the framing depends on the way the camera
        // looks. At 0 and 180 degrees the depth of 30 must leave no trace in the result.
        generator.cameraFit->transform().SetLocalEulerAngles({0, yaw, 0});
        generator.Set_Camera({4, 1, 30});
        EXPECT_NEAR(generator._cameraHorizontalFov, 12.f, 1e-4f) << yaw;
        generator.Set_Camera({20, 1, 30});
        EXPECT_NEAR(generator._cameraHorizontalFov, 20.f, 1e-4f) << yaw;
    }
}

// The reason is a fragment that must occur in the failure text, not the whole message.
struct BadLevel {
    const char* file;
    const char* reason;
};

class BadLevels : public GameFixture, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevels, StopTheBoardWithOneLineNamingTheFile)
{
    const BadLevel bad = GetParam();
    EXPECT_FALSE(Build(bad.file));
    EXPECT_NE(game.failure().find(bad.file), std::string::npos) << game.failure();
    EXPECT_NE(game.failure().find(bad.reason), std::string::npos) << game.failure();
    // Exactly one log entry may name the file, so a failure reported again by a second layer would
    // fail here.
    EXPECT_EQ(log.Count(bad.file), 1) << game.failure();
    // The generator still exists after a failed build, and this flag is what tells a finished
    // board from a stopped one.
    EXPECT_FALSE(game.Generator().boardReady);
    // The game goes on: frames still run.
    Frames(10);
}

INSTANTIATE_TEST_SUITE_P(Files, BadLevels,
                         ::testing::Values(BadLevel{"missing.json", "is missing"},
                                           BadLevel{"not_json.json", "not a valid record"},
                                           BadLevel{"wrong_type.json", "PlaneScale.x"},
                                           BadLevel{"short_carid.json", "CarId has no entry for car 1"},
                                           BadLevel{"bad_counts.json", "MovingObstaclePathsCount"}));

}  // namespace
