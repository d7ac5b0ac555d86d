// Which level file a counter selects, whether it is mirrored, and what a car's footprint makes it.
#include <gtest/gtest.h>

#include "level/LevelFile.h"
#include "level/LevelGenerator.h"
#include "level/LevelSelection.h"
#include "level/LightController.h"
#include "level/PathPoints.h"
#include "tests/support/EngineTest.h"

using namespace GamePlay;
using engine::Vec3;
using Manager::CurrentChallengeType;

namespace {

// Checks the pure rules that turn a level counter into a data file, and that file's contents into
// cars, walls, walking paths, a ring of path points and lamp positions. The selection, footprint
// and path tests feed small inputs whose answers can be worked out by hand, often from tables of
// cases. Their calls are independent of each other and need no scene. The lamp test differs: its
// controller is a component, so it runs on the engine fixture.
struct SelectionCase {
    CurrentChallengeType mode;
    int n, total;
    int file;
    RotateType rotation;
};

TEST(LevelSelection, FileNumbersAndRotationAcrossThePasses)
{
    using M = CurrentChallengeType;
    const RotateType R = RotateType::Reverse, D = RotateType::Default;
    // In Level mode the first pass uses file n itself. Later passes use 250 + (n % 575) % 325,
    // which keeps them within files 250 to 574: 899 gives 324 and so file 574, 900 gives 325 % 325
    // = 0 and so file 250. The rotation flips with each pass shown, from Reverse to Default at 575
    // and back at 1150. The boss rows wrap with n % 530 and flip too, while the unblock rows stay
    // at Default.
    const SelectionCase cases[] = {
        {M::Level, 0, 575, 0, R},
        {M::Level, 574, 575, 574, R},
        {M::Level, 575, 575, 250, D},
        {M::Level, 899, 575, 574, D},
        {M::Level, 900, 575, 250, D},
        {M::Level, 1149, 575, 499, D},
        {M::Level, 1150, 575, 250, R},
        {M::BossChallenge, 1, 530, 1, R},
        {M::BossChallenge, 530, 530, 0, D},
        {M::BossChallenge, 1060, 530, 0, R},
        {M::UnblockChallenge, 530, 530, 0, D},
        {M::UnblockChallenge, 1, 530, 1, D},
    };
    for (const auto& c : cases) {
        const LevelSelection s = SelectLevel(c.mode, c.n, c.total);
        EXPECT_EQ(s.fileNumber, c.file) << Manager::ToString(c.mode) << " " << c.n;
        EXPECT_EQ(s.rotateType, c.rotation) << Manager::ToString(c.mode) << " " << c.n;
    }
    EXPECT_EQ(SelectLevel(M::Level, 0, 575).path, "Data/LevelData/Level0");
    EXPECT_EQ(SelectLevel(M::UnblockChallenge, 1, 530).path, "Data/UnblockChallengeData/UnblockChallenge1");
    EXPECT_EQ(SelectLevel(M::BossChallenge, 7, 530).path, "Data/BossChallengeData/BossChallenge7");
    // A mode value that has no folder throws instead of falling back to one of the known paths.
    EXPECT_THROW(SelectLevel(static_cast<M>(3), 0, 575), std::out_of_range);
    // The largest counters select without overflow; a negative one (a damaged store) is refused.
    EXPECT_EQ(SelectLevel(M::Level, 2147483647, 575).fileNumber, 250 + (2147483647 % 575) % 325);
    EXPECT_EQ(SelectLevel(M::BossChallenge, 2147483647, 530).fileNumber, 2147483647 % 530);
    for (M mode : {M::Level, M::BossChallenge, M::UnblockChallenge})
        EXPECT_THROW(SelectLevel(mode, -1, 575), std::invalid_argument) << Manager::ToString(mode);
}

TEST(LevelSelection, FootprintDecidesClassAndOrientation)
{
    struct Case {
        Float_Vector scale;
        CarType type;
        VehicleOrientation orientation;
    };
    const auto H = VehicleOrientation::Horizontal, V = VehicleOrientation::Verticle;
    // The longer side gives the orientation, and the square 2 x 2 counts as vertical. In these
    // rows the class follows the area x * z: 4 to 6 give X3, 7.5 and 8 give X4, 10 gives X5, and
    // 11 drops back to X3. So 2.5 x 3 and 1.5 x 5, both 7.5, share a class.
    const Case cases[] = {
        {{2, 1, 2}, CarType::X3, V},    {{3, 1, 2}, CarType::X3, H},    {{2, 1, 4}, CarType::X4, V},
        {{4, 1, 2}, CarType::X4, H},    {{5, 1, 2}, CarType::X5, H},    {{2, 1, 5}, CarType::X5, V},
        {{2, 1, 3}, CarType::X3, V},    {{2.5f, 1, 2}, CarType::X3, H}, {{2.5f, 1, 3}, CarType::X4, V},
        {{1.5f, 1, 5}, CarType::X4, V}, {{2, 1, 5.5f}, CarType::X3, V},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CarTypeOf(c.scale), c.type) << c.scale.x << " x " << c.scale.z;
        EXPECT_EQ(OrientationOf(c.scale), c.orientation) << c.scale.x << " x " << c.scale.z;
    }
}

TEST(LevelSelection, RecordsReadWithoutRegardToCaseAndNameTheFileWhenBad)
{
    const LevelData level = ParseLevelData(
        R"({"planescale": {"X": 4, "y": 1, "Z": 6}, "cardata": [{"position": {"X": 5}, "SCALE": {"x": 2, "z": 3}}], "carID": [4],
            "Extra": 1})",
        "Level9");
    EXPECT_EQ(level.PlaneScale, (Float_Vector{4, 1, 6}));
    ASSERT_EQ(level.CarData.size(), 1u);
    EXPECT_EQ(level.CarData[0].Position.x, 5.f);
    EXPECT_EQ(level.CarId, std::vector<int>{4});
    EXPECT_TRUE(level.MovingObstaclePaths.empty());
    // An absent count list stays unset, which Group_Paths treats differently from a list that is
    // present.
    EXPECT_FALSE(level.MovingObstaclePathsCount.has_value());
    try {
        ParseLevelData(R"({"PlaneScale": {"x": "wide"}})", "Data/LevelData/Level9");
        // FAIL returns from the test and by default throws nothing, so the catch below cannot
        // swallow it.
        FAIL() << "a text field in a number was accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Data/LevelData/Level9"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("PlaneScale.x"), std::string::npos) << e.what();
    }
}

TEST(PathPoints, TheRingOfAFourBySixLot)
{
    // The lot spans 40 by 60. Points 0 to 4 run along its lower edge, 5 to 12 up the right side
    // and on to 17 along the top. From there 46 steps of 10 lead straight down the left side, from
    // z 45 to 45 - 460 = -415, far past the lot.
    const auto points = BuildPathPoints({-20, -4, -30}, {20, -4, 30}, {4, 1, 6});
    ASSERT_EQ(points.size(), 64u);
    EXPECT_EQ(points.front(), Vec3(-15, -4, -45));
    EXPECT_EQ(points[4], Vec3(35, -4, -45));
    EXPECT_EQ(points[5], Vec3(35, -4, -25));
    EXPECT_EQ(points[11], Vec3(35, -4, 35));
    EXPECT_EQ(points[12], Vec3(35, -4, 45));
    EXPECT_EQ(points[17], Vec3(-35, -4, 45));
    EXPECT_EQ(points.back(), Vec3(-35, -4, -415));
    for (std::size_t i = 1; i < points.size(); ++i) {
        // These four gaps are the wider ones beside the corners, such as 20 from z -45 to -25
        // between points 4 and 5.
        if (i == 4 || i == 5 || i == 13 || i == 17) continue;  // around the corners
        EXPECT_FLOAT_EQ(glm::distance(points[i - 1], points[i]), 10.f) << i;
    }
}

TEST(PathPoints, NearestTiesGoToTheLaterPoint)
{
    const auto points = BuildPathPoints({-20, -4, -30}, {20, -4, 30}, {4, 1, 6});
    EXPECT_EQ(NearestPathPointIndex(points, {-10, -4, -45}), 1);  // between 0 and 1
    EXPECT_EQ(NearestPathPointIndex(points, {35, -4, 0}), 8);     // between -5 (7) and 5 (8)
    EXPECT_EQ(NearestPathPointIndex(points, {36, -4, 14}), 9);
    // Point 0 lies at x -15, farther from this position than the points at x 35. An answer of 0
    // therefore does not prove that point 0 is the nearest.
    EXPECT_EQ(NearestPathPointIndex(points, {5000, 0, 0}), 0);
}

TEST(Obstacles, NearTheBorderIsAWallTurnedByTheTopAndBottomEdges)
{
    const engine::Bounds lot = engine::Bounds::FromMinMax({-20, -4, -30}, {20, -4, 30});
    EXPECT_TRUE(LevelGenerator::Is_Near_Boundary_Of_Plane(lot, {0, -4, 25}));
    EXPECT_TRUE(LevelGenerator::Is_Near_Upper_Or_Lower_Line(-30, 30, 25));
    EXPECT_TRUE(LevelGenerator::Is_Near_Boundary_Of_Plane(lot, {15, -4, 0}));
    EXPECT_FALSE(LevelGenerator::Is_Near_Upper_Or_Lower_Line(-30, 30, 0));
    // This spot is 2 from the right edge and 8 from the top edge. Both checks hold, so in a corner
    // the top or bottom edge decides how the wall is turned.
    EXPECT_TRUE(LevelGenerator::Is_Near_Boundary_Of_Plane(lot, {18, -4, 22}));
    EXPECT_TRUE(LevelGenerator::Is_Near_Upper_Or_Lower_Line(-30, 30, 22));
    EXPECT_FALSE(LevelGenerator::Is_Near_Boundary_Of_Plane(lot, {0, -4, 0}));
}

std::vector<Float_Vector> Xs(std::initializer_list<float> xs)
{
    std::vector<Float_Vector> points;
    for (float x : xs) points.push_back({x, 0, 0});
    return points;
}

TEST(PedestrianPaths, SinglePathChainsNearestNeighboursAndRetriesFromTheOtherEnd)
{
    const auto chained = LevelGenerator::Set_According_Single_Path(Xs({0, 20, 10, 30}));
    EXPECT_EQ(chained, Xs({0, 10, 20, 30}));
    // Every start is blocked by a jump of 20 or 30; the 20th attempt, from the last given point, accepts it.
    const auto forced = LevelGenerator::Set_According_Single_Path(Xs({0, 30, 10}));
    // From 10 the nearest point is 0, and 30 is then taken despite the jump of 30. Steps of 10
    // pass without being forced.
    EXPECT_EQ(forced, Xs({10, 0, 30}));
    // A repeated point cannot complete without repeats: the first point is appended again.
    const auto repeated = LevelGenerator::Set_According_Single_Path(Xs({0, 10, 10}));
    EXPECT_EQ(repeated.size(), 3u);
}

TEST(PedestrianPaths, GroupedPathsFollowTheirCounts)
{
    LevelData level;
    for (int i = 0; i < 7; ++i) level.MovingObstaclePaths.push_back({static_cast<float>(i), 0, 0});
    level.MovingObstaclePathsCount = std::vector<int>{3, 4};
    auto groups = LevelGenerator::Group_Paths(level, "f");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 3u);
    EXPECT_EQ(groups[1].size(), 4u);
    level.MovingObstaclePathsCount = std::vector<int>{3, 3};
    groups = LevelGenerator::Group_Paths(level, "f");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].back().x, 5.f);  // the seventh point is left out

    // A zero count is refused even though 0 + 7 matches the seven points, and 3 + 5 asks for
    // eight. Too few is tolerated, too many is not.
    for (const auto& counts : {std::vector<int>{0, 7}, std::vector<int>{3, 5}}) {
        level.MovingObstaclePathsCount = counts;
        EXPECT_THROW(LevelGenerator::Group_Paths(level, "f"), std::out_of_range);
    }
    level.MovingObstaclePathsCount.reset();
    EXPECT_THROW(LevelGenerator::Group_Paths(level, "f"), std::out_of_range);
    level.MovingObstaclePaths.clear();
    // Without points, the missing counts are no longer an error.
    EXPECT_TRUE(LevelGenerator::Group_Paths(level, "f").empty());
}

class Lamps : public testing_support::EngineTest {};

TEST_F(Lamps, CornersAndEvenSpacingAlongTheSides)
{
    auto& lamps = engine::GameObject::Create("Lamps").AddComponent<LightController>();
    // 140 x 160: corners 120 and 140 apart, one segment per side.
    EXPECT_EQ(lamps.LampPositions({-70, 0, -80}, {70, 0, 80}, -4).size(), 4u);
    // 300 x 300: corners 280 apart, a lamp in the middle of each side.
    const auto square = lamps.LampPositions({-150, 0, -150}, {150, 0, 150}, -4);
    // The corners sit 10 inside each edge, at 140, and come before the lamps between them. Their
    // height is the third argument, not the y of the bounds.
    ASSERT_EQ(square.size(), 8u);
    EXPECT_EQ(square[4], Vec3(-140, -4, 0));
    EXPECT_EQ(square[5], Vec3(0, -4, 140));
    // A 450 side: three segments of 150, two lamps between its ends, from the larger end down.
    const auto side = lamps.GiveBetweenPosition({0, 1, 225}, {0, 1, -225});
    ASSERT_EQ(side.size(), 2u);
    EXPECT_EQ(side[0], Vec3(0, 1, 75));
    EXPECT_EQ(side[1], Vec3(0, 1, -75));
}

}  // namespace
