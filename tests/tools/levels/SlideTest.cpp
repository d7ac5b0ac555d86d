// The three rays and the bump, against hand-made boards with distances worked out by hand.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/tools/levels/Boards.h"
#include "tools/levels/Slide.h"
#include "tools/levels/Units.h"

namespace levels::test {
namespace {

constexpr int kUnit = kTicksPerUnit;

TEST(Slide, CarWithAClearLaneLeavesTheLot)
{
    // A three-cell car in the middle of an empty 8 x 8 lot, swiped either way.
    const Board board = ClearingBoard(Lot(8, 8, {Across(3, 3, 2)}));
    const Slider slider(board);
    for (int sign : {-1, 1}) {
        const SlideResult result = slider.Slide(StartPositions(board), 0, sign);
        EXPECT_TRUE(result.Leaves()) << sign;
        EXPECT_TRUE(result.Reliable()) << sign;
    }
}

TEST(Slide, BumpSettlesThreeUnitsShortOfTheBlocker)
{
    // Car 0 covers x -40..-10 (collider -39..-11); car 1 stands across its lane at x 10..30
    // (collider face at x 11). Moving right, the front of car 0 touches x 11 with its centre at
    // 11 - 14 = -3, then settles 3 back, at -6.
    const Board board = ClearingBoard(Lot(8, 8, {Across(3, 3, 0), Upright(3, 5, 1)}));
    const Slider slider(board);
    ASSERT_EQ(board.cars[0].start, -25 * kUnit);
    const SlideResult result = slider.Slide(StartPositions(board), 0, 1);
    EXPECT_FALSE(result.Leaves());
    EXPECT_TRUE(result.Reliable());
    EXPECT_EQ(result.position, -6 * kUnit);
}

TEST(Slide, WallInFrontOfOneSideStopsTheCar)
{
    // A wall cell covering only the lower of the car's two rows: the middle and upper rays reach
    // the road, the lower one meets the wall, and the car stops at the wall.
    const Board board = ClearingBoard(Lot(8, 8, {Across(3, 3, 0)}, {{5, 3}}));
    const Slider slider(board);
    const SlideResult result = slider.Slide(StartPositions(board), 0, 1);
    ASSERT_FALSE(result.Leaves());
    // Wall face at x 10.5; centre 10.5 - 14 - 3 = -6.5.
    EXPECT_EQ(result.position, -13);
    // The same wall above the car's rows does not stop it.
    const Board above = ClearingBoard(Lot(8, 8, {Across(3, 3, 0)}, {{5, 5}}));
    EXPECT_TRUE(Slider(above).Slide(StartPositions(above), 0, 1).Leaves());
}

TEST(Slide, TwoBlockersAtTheSameDistanceGiveOneStop)
{
    // Above the upright car, two cars side by side at the same distance, each across one of its
    // columns: the side rays meet one each, at the same face (z 1), and the centre ray meets
    // nothing before the road. Car 0 (centre z -15) stops at 1 - 14 - 3 = -16.
    const Board board = ClearingBoard(Lot(8, 10, {Upright(3, 4, 2), Across(3, 5, 2), Across(3, 5, 5)}));
    const SlideResult up = Slider(board).Slide(StartPositions(board), 0, 1);
    ASSERT_FALSE(up.Leaves());
    EXPECT_TRUE(up.Reliable());
    EXPECT_EQ(up.position, -16 * kUnit);
}

TEST(Slide, CarAlreadyTouchingItsBlockerBumpsWithoutTravelling)
{
    // Footprints side by side leave 2 units between colliders: the car presses on and springs
    // back 3, ending a unit further back than it stood.
    const Board board = ClearingBoard(Lot(8, 8, {Across(3, 3, 0), Across(3, 3, 3)}));
    const Slider slider(board);
    const SlideResult result = slider.Slide(StartPositions(board), 0, 1);
    ASSERT_FALSE(result.Leaves());
    EXPECT_EQ(result.position, board.cars[0].start - 1 * kUnit);
}

TEST(Slide, RayAlongAColliderFaceMakesTheOutcomeAmbiguous)
{
    // An upright car whose collider's lower face lies exactly on the horizontal car's upper side
    // ray: whether that ray meets it decides between leaving and stopping.
    Board board = ClearingBoard(Lot(8, 10, {Across(3, 3, 0), Upright(3, 5, 5)}));
    const int upperRay = board.cars[0].lane + board.cars[0].halfWidth;
    board.cars[1].start = upperRay + board.cars[1].halfLength;
    const SlideResult result = Slider(board).Slide(StartPositions(board), 0, 1);
    EXPECT_TRUE(result.ambiguous);
    EXPECT_FALSE(result.Reliable());
}

TEST(Slide, UnblockRingLetsOnlyTheMarkedRowOut)
{
    // The inner lot is 6 x 8 cells; the gap opens beside the marked car, rows 2-3. Car 1 runs
    // into the walls left standing below the gap, car 2 into the top and bottom of the ring.
    const Board board = UnblockBoard(Lot(6, 8, {Across(3, 2, 0), Across(3, 0, 0), Upright(3, 4, 4)}));
    const Slider slider(board);
    EXPECT_TRUE(slider.Slide(StartPositions(board), 0, 1).Leaves());
    EXPECT_FALSE(slider.Slide(StartPositions(board), 0, -1).Leaves());
    EXPECT_FALSE(slider.Slide(StartPositions(board), 1, 1).Leaves());
    EXPECT_FALSE(slider.Slide(StartPositions(board), 2, 1).Leaves());
    EXPECT_FALSE(slider.Slide(StartPositions(board), 2, -1).Leaves());
}

// The quick leave check the solvers use must agree with the full slide in every state a play
// reaches: walls, cars across and alongside, cars gone.
TEST(Slide, TheQuickLeaveCheckAgreesWithTheFullSlide)
{
    // One with a collider face on a side ray, as in the test above.
    Board grazing = ClearingBoard(Lot(8, 10, {Across(3, 3, 0), Upright(3, 5, 5), Across(2, 8, 0)}));
    grazing.cars[1].start = grazing.cars[0].lane + grazing.cars[0].halfWidth + grazing.cars[1].halfLength;
    const Board boards[] = {
        ClearingBoard(Lot(8, 8, {Across(3, 3, 0), Upright(3, 5, 1), Across(2, 6, 4), Upright(2, 1, 5)}, {{7, 3}, {0, 0}})),
        ClearingBoard(Lot(8, 10, {Upright(3, 4, 2), Across(3, 5, 2), Across(3, 5, 5), Upright(2, 7, 0)})),
        grazing,
        UnblockBoard(Lot(6, 8, {Across(3, 2, 0), Across(3, 0, 0), Upright(3, 4, 4)})),
    };
    std::mt19937 random(3);
    for (const Board& board : boards) {
        const Slider slider(board);
        Positions positions = StartPositions(board);
        const int cars = static_cast<int>(board.cars.size());
        int checked = 0;
        for (int step = 0; step < 300; ++step) {
            std::vector<int> left;
            for (int car = 0; car < cars; ++car) {
                if (positions[static_cast<std::size_t>(car)] == kGone) continue;
                left.push_back(car);
                for (int sign : {-1, 1}) {
                    const SlideResult full = slider.Slide(positions, car, sign);
                    EXPECT_EQ(slider.LeavesReliably(positions.data(), car, sign), full.Leaves() && full.Reliable())
                        << "car " << car << " sign " << sign << " step " << step;
                    ++checked;
                }
            }
            if (left.empty()) {
                positions = StartPositions(board);
                continue;
            }
            const int car = left[random() % left.size()];
            const SlideResult r = slider.Slide(positions, car, random() % 2 ? 1 : -1);
            positions[static_cast<std::size_t>(car)] = r.Leaves() ? kGone : r.position;
        }
        EXPECT_GT(checked, 600);
    }
}

}  // namespace
}  // namespace levels::test
