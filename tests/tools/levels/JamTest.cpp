// Jams on lots of their own: each needs the shuffles it promises in every position it can be
// turned to, its trap costs two moves more than the fewest, and jams that never meet are solved
// part by part.
#include <gtest/gtest.h>

#include "tests/tools/levels/Boards.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Jams.h"
#include "tools/levels/Measures.h"
#include "tools/levels/Search.h"
#include "tools/levels/Solver.h"

namespace levels::test {
namespace {

// The jam alone on a lot just large enough, at (x, z).
Layout LotWith(const std::vector<std::pair<Jam, CellPoint>>& jams, int width, int height)
{
    Layout layout = Lot(width, height, {});
    for (const auto& [jam, at] : jams) {
        for (const auto& car : jam.cars) {
            CellCar placed = car.car;
            placed.lane += placed.axis == Axis::X ? at.z : at.x;
            placed.start += placed.axis == Axis::X ? at.x : at.z;
            layout.cars.push_back(placed);
        }
        for (const auto& wall : jam.walls) layout.blocks.push_back({wall.x + at.x, wall.z + at.z});
    }
    return layout;
}

Layout Alone(const Jam& jam) { return LotWith({{jam, {0, 0}}}, jam.width + jam.width % 2, jam.height + jam.height % 2); }

TEST(Jams, EachNeedsItsShufflesTurnedAnyWayAndItsTrapCosts)
{
    const struct {
        const char* name;
        Jam jam;
    } cases[] = {
        {"knot", KnotJam(4)},
        {"queue of one with a trap", QueueJam({3}, true)},
        {"queue of three", QueueJam({3, 4, 3}, false)},
        {"queue of two with a trap", QueueJam({3, 3}, true)},
        {"double queue", DoubleQueueJam({3, 3}, 1, false)},
        {"double queue with a lid", DoubleQueueJam({3, 4}, 1, true)},
    };
    for (const auto& c : cases) {
        for (int turn = 0; turn < 8; ++turn) {
            SCOPED_TRACE(std::string(c.name) + ", turn " + std::to_string(turn));
            const Jam jam = Turned(c.jam, turn);
            const Board board = ClearingBoard(Alone(jam));
            const Solution solution = Solve(board);
            ASSERT_TRUE(solution.solved());
            EXPECT_EQ(solution.moves - static_cast<int>(board.cars.size()), c.jam.shifts);
            EXPECT_EQ(ReplaySwipes(board, solution.swipes), "");
            if (!jam.trap) continue;
            const Search search(board);
            Positions after = StartPositions(board);
            const SlideResult slide = search.slider().Slide(after, jam.trap->car, jam.trap->sign);
            ASSERT_TRUE(slide.Reliable() && !slide.Leaves());
            after[static_cast<std::size_t>(jam.trap->car)] = slide.position;
            const Solution rest = Solve(BoardAt(board, after));
            ASSERT_TRUE(rest.solved());
            EXPECT_EQ(rest.moves, solution.moves + 1);
        }
    }
}

TEST(Jams, PartsThatNeverMeetAreSolvedOnTheirOwn)
{
    // Two knots in opposite corners: each car's stretch of lane and where it may ever stand keep
    // clear of the other knot, so the search takes them one after the other.
    const Jam knot = KnotJam(3);
    const Layout layout = LotWith({{knot, {0, 0}}, {Turned(knot, 3), {10, 12}}}, 20, 20);
    const Board board = ClearingBoard(layout);
    const Search search(board);
    EXPECT_EQ(search.Parts(StartPositions(board)).size(), 2u);
    const Solution fast = Solve(board);
    ASSERT_TRUE(fast.solved());
    EXPECT_EQ(fast.moves, 10);
    EXPECT_EQ(ReplaySwipes(board, fast.swipes), "");
    EXPECT_EQ(SolveWithoutShortcuts(board).moves, 10);

    // Their positions multiply and their moves add up.
    const Reachable one = ReachableFrom(ClearingBoard(Alone(knot)), 10'000);
    const Reachable both = ReachableFrom(board, 10'000);
    ASSERT_TRUE(one.complete && both.complete);
    EXPECT_GT(one.positions, 1);
    EXPECT_DOUBLE_EQ(both.positions, one.positions * one.positions);
    EXPECT_DOUBLE_EQ(both.branching, 2 * one.branching);

    // A car in the first knot's way out that stands in the lane of the second joins them.
    Layout joined = layout;
    joined.cars.push_back(Upright(3, 14, 4));
    const Board together = ClearingBoard(joined);
    EXPECT_EQ(Search(together).Parts(StartPositions(together)).size(), 1u);
}

TEST(Jams, MeasuresCountTheShufflesTheTrapAndTheRoom)
{
    LevelFile file;
    file.mode = Mode::Level;
    file.number = 120;
    file.level = LevelRecord(Alone(QueueJam({3, 3}, true)), "queue", 20);
    const LevelMeasures measures = MeasureFile(file, MeasureDepth::Everything);
    ASSERT_TRUE(measures.solved) << measures.why;
    EXPECT_EQ(measures.shuffles, 2);
    EXPECT_GE(measures.traps, 1);
    EXPECT_EQ(measures.deadEnds, 0);
    EXPECT_GT(measures.reachable, 2);
    EXPECT_GT(measures.branching, 0);
    // The quick measures the checks take leave the searches after the first swipe out.
    EXPECT_EQ(MeasureFile(file, MeasureDepth::Solution).traps, -1);
}

}  // namespace
}  // namespace levels::test
