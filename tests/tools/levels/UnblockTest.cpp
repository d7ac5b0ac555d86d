// Unblock challenges: the hints' moves, the player's slides, and a board worked out by hand.
#include <gtest/gtest.h>

#include "tests/tools/levels/Boards.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Hints.h"
#include "tools/levels/Solver.h"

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

}  // namespace
}  // namespace levels::test
