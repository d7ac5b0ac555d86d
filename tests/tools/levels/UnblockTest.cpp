// Unblock challenges: the hints' moves, the player's slides, the sweep of hint arrangements, the
// generator's searches, and boards worked out by hand.
#include <gtest/gtest.h>

#include "tests/tools/levels/Boards.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/HintSpace.h"
#include "tools/levels/Hints.h"
#include "tools/levels/LevelSet.h"
#include "tools/levels/Solver.h"
#include "tools/levels/UnblockGenerator.h"

namespace levels::test {
namespace {

// The marked car (rows 2-3, cells 0-3) is blocked by an upright car (cells 4-5, rows 2-5) that has
// two free cells above it: one hint step up, then the marked car out.
Layout OneBlocker() { return Lot(6, 8, {Across(4, 2, 0), Upright(4, 4, 2)}); }

TEST(Unblock, HintListIsTheShortestInWholeSteps)
{
    const Board board = UnblockBoard(OneBlocker());
    const HintPlan plan = PlanHints(board);
    ASSERT_TRUE(plan.solved());
    ASSERT_EQ(plan.steps.size(), 2u);
    EXPECT_EQ(plan.steps[0].index, 1);
    EXPECT_EQ(plan.steps[0].direction, 1);
    EXPECT_EQ(plan.steps[1].index, 0);
    EXPECT_GT(plan.steps[1].direction, 0);
    EXPECT_EQ(ReplayHints(board, plan.steps), "");
}

TEST(Unblock, PlayerSlidesSolveItTooAndAreConfirmedByTheRays)
{
    const Board board = UnblockBoard(OneBlocker());
    const GridSolution slides = SolveUnblockSlides(board);
    ASSERT_TRUE(slides.solution.solved()) << slides.why;
    EXPECT_EQ(slides.solution.moves, 2);
    EXPECT_EQ(slides.solution.swipes, (std::vector<Swipe>{{1, 1}, {0, 1}}));
    // The plain search over exact positions gives the same answer.
    EXPECT_EQ(SolveWithoutShortcuts(board).moves, 2);
}

TEST(Unblock, ReplayRefusesHintListsThatDoNotWork)
{
    const Board board = UnblockBoard(OneBlocker());
    struct Case {
        const char* name;
        std::vector<GamePlay::HintData> steps;
        const char* reason;
    };
    const Case cases[] = {
        {"blocker not moved", {{0, 1}}, "cannot slide out"},
        {"out of the lot", {{1, -2}, {0, 1}}, "out of the lot"},
        {"ends on another car", {{1, 1}, {1, -1}}, "does not move the marked car"},
        {"away from the gap", {{1, 1}, {0, -1}}, "away from the gap"},
        {"no distance", {{1, 0}, {0, 1}}, "no distance"},
        {"no such car", {{7, 1}, {0, 1}}, "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(ReplayHints(board, c.steps).find(c.reason), std::string::npos) << ReplayHints(board, c.steps);
    }
}

TEST(Unblock, BlockerWithNoRoomMeansNoWayOut)
{
    // Two upright cars fill the column in front of the marked car from the bottom of the lot to the
    // top: neither can move, and the marked car never gets out.
    const Board board = UnblockBoard(Lot(6, 8, {Across(4, 2, 0), Upright(5, 4, 3), Upright(3, 4, 0)}));
    EXPECT_FALSE(PlanHints(board).solved());
    EXPECT_FALSE(SolveUnblockSlides(board).solution.solved());
}

TEST(Unblock, SweepCountsAFiveCellCarAsThreeSquares)
{
    // The marked car (rows 2-3) and an upright car across its way in column 4-5 of an 8-row lot.
    // Four cells long it can get clear above the row; five cells long it covers three of the four
    // squares of its column wherever it stands, so the marked car never gets out.
    struct Case {
        const char* name;
        int blockerCells;
        int farthest;
    };
    const Case cases[] = {{"four-cell car", 4, 1}, {"five-cell car", 5, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout layout = Lot(8, 8, {Across(4, 2, 0), Upright(c.blockerCells, 4, 0), Upright(4, 0, 4)});
        HintSpace space;
        ASSERT_TRUE(HintSpace::Fits(layout.Grid()));
        ASSERT_TRUE(space.Explore(layout.Grid(), 0, 1000));
        EXPECT_EQ(space.farthest(), c.farthest);
        if (c.farthest < 0) {
            EXPECT_FALSE(PlanHints(UnblockBoard(layout)).solved());
            continue;
        }
        // From every farthest arrangement the shortest hint list is that far, plus the way out.
        for (int pick = 0; pick < space.farthestCount(); ++pick) {
            Layout start = layout;
            const auto starts = space.FarthestStarts(static_cast<unsigned>(pick));
            for (std::size_t i = 0; i < starts.size(); ++i) start.cars[i].start = starts[i];
            EXPECT_EQ(static_cast<int>(PlanHints(UnblockBoard(start)).steps.size()), c.farthest + 1);
        }
    }
    // Hint steps keep a car on even cells; one on an odd cell cannot be swept square by square.
    EXPECT_FALSE(HintSpace::Fits(Lot(8, 8, {Across(4, 2, 1), Upright(4, 4, 0)}).Grid()));
}

TEST(Unblock, FullSlidesStopFiveCellCarsOnOddCells)
{
    // The five-cell car in the marked car's way runs up to the wall, one cell past where any hint
    // step can take it; the grid search and the plain search over exact positions agree on two
    // slides, and the hints take it two squares up in one step.
    const Board board = UnblockBoard(Lot(8, 10, {Across(4, 2, 0), Upright(5, 4, 0)}));
    const GridSolution slides = SolveUnblockSlides(board);
    ASSERT_TRUE(slides.solution.solved()) << slides.why;
    EXPECT_EQ(slides.solution.swipes, (std::vector<Swipe>{{1, 1}, {0, 1}}));
    EXPECT_EQ(SolveWithoutShortcuts(board).moves, 2);
    EXPECT_EQ(PlanHints(board).steps.size(), 2u);
}

TEST(Unblock, SearchesMeetTheirTargets)
{
    // The guided first challenge, one on a small lot and one on the full lot: each search's board
    // is as hard as its target wants and no harder than its slack, by the player's slides and by
    // the hints; the stand-in is the same board upside down.
    for (int number : {1, 6, 40}) {
        SCOPED_TRACE(number);
        const UnblockTarget target = UnblockTargetFor(number);
        const auto results = UnblockClimb(kDefaultSeed, number, 0);
        ASSERT_EQ(results.size(), 2u);
        for (const auto& result : results) {
            EXPECT_EQ(result.challenge.PlaneScale.x, static_cast<float>(target.width));
            EXPECT_GE(std::min(result.slides, result.hints), target.hints);
            EXPECT_LE(std::min(result.slides, result.hints), target.hints + target.slack);
            EXPECT_EQ(ReplayHints(BoardFromUnblock(result.challenge), result.challenge.hintDataList), "");
        }
        EXPECT_EQ(results[0].hints, results[1].hints);
        const auto& board = results[0].challenge.CarData;
        const auto& upsideDown = results[1].challenge.CarData;
        ASSERT_EQ(board.size(), upsideDown.size());
        for (std::size_t i = 0; i < board.size(); ++i) {
            EXPECT_EQ(upsideDown[i].Position.x, board[i].Position.x);
            EXPECT_EQ(upsideDown[i].Position.z, -board[i].Position.z);
        }
    }
}

}  // namespace
}  // namespace levels::test
