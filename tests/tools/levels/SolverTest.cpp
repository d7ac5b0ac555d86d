// Fewest moves on boards whose answers are worked out by hand, and the fast search against the
// plain one.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/levels/Boards.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Measures.h"
#include "tools/levels/Prng.h"
#include "tools/levels/RegularGenerator.h"
#include "tools/levels/Search.h"
#include "tools/levels/Solver.h"

namespace levels::test {
namespace {

// A knot: four cars each in the only way out of the next, walls on their other ways; car 0 has
// two free cells behind it (x 1-2) and must slide back into them before anything can leave.
Layout Knot()
{
    return Lot(10, 10, {Across(3, 6, 3), Upright(4, 4, 2), Upright(4, 6, 4), Across(3, 2, 6)}, {{0, 6}, {6, 8}, {9, 2}, {4, 1}});
}

LevelFile FileOf(const Layout& layout, int number = 100)
{
    LevelFile file;
    file.mode = Mode::Level;
    file.number = number;
    file.level = LevelRecord(layout, "test", 50);
    return file;
}

TEST(Solver, TutorialClearsInThreeMovesLeftRightUp)
{
    const Board board = BoardFromLevel(TutorialLevel(), Rotation::Mirrored);
    const Solution solution = Solve(board);
    ASSERT_TRUE(solution.solved());
    EXPECT_EQ(solution.moves, 3);
    const std::vector<ScriptSwipe> tutorial{
        {0, ScriptDirection::Left, {}}, {1, ScriptDirection::Right, {}}, {2, ScriptDirection::Up, {}}};
    EXPECT_EQ(ReplaySwipes(board, SwipesOf(board, tutorial)), "");
    // In the other order the second car bumps into the first instead of leaving.
    const std::vector<ScriptSwipe> wrong{
        {1, ScriptDirection::Left, {}}, {0, ScriptDirection::Left, {}}, {2, ScriptDirection::Up, {}}};
    EXPECT_NE(ReplaySwipes(board, SwipesOf(board, wrong)), "");
}

TEST(Solver, BlockedCarWaitsForItsBlocker)
{
    // Car 0 is walled in on the left and blocked on the right by car 1, which can leave either way.
    const Layout layout = Lot(8, 8, {Across(3, 3, 2), Upright(3, 5, 3)}, {{1, 3}});
    const Solution solution = Solve(ClearingBoard(layout));
    ASSERT_TRUE(solution.solved());
    EXPECT_EQ(solution.moves, 2);
    EXPECT_EQ(solution.swipes.front().car, 1);

    const LevelMeasures measures = MeasureFile(FileOf(layout), MeasureDepth::Everything);
    EXPECT_EQ(measures.fewest, 2);
    EXPECT_EQ(measures.freeAtStart, 2);  // car 1 up or down
    EXPECT_EQ(measures.firstMoves, 2);
    EXPECT_EQ(measures.deadEnds, 0);
    EXPECT_EQ(measures.movesBeforeFirstExit, 0);
}

TEST(Solver, KnotNeedsOneShiftBeforeAnyCarLeaves)
{
    const Board board = ClearingBoard(Knot());
    const Solution fast = Solve(board);
    ASSERT_TRUE(fast.solved());
    EXPECT_EQ(fast.moves, 5);
    EXPECT_EQ(fast.swipes.front(), (Swipe{0, -1}));
    EXPECT_EQ(ReplaySwipes(board, fast.swipes), "");
    EXPECT_EQ(SolveWithoutShortcuts(board).moves, 5);

    const LevelMeasures measures = MeasureFile(FileOf(Knot()), MeasureDepth::Everything);
    EXPECT_EQ(measures.freeAtStart, 0);
    EXPECT_EQ(measures.movesBeforeFirstExit, 1);
    EXPECT_EQ(measures.firstMoves, 1);
}

TEST(Solver, CarWalledInOnBothSidesCannotBeCleared)
{
    const Solution solution = Solve(ClearingBoard(Lot(8, 8, {Across(3, 3, 2)}, {{1, 3}, {6, 3}})));
    EXPECT_EQ(solution.status, Solution::Status::Unsolvable);
}

TEST(Solver, NoCarIsSentAcrossAWalkway)
{
    // Walled in on the left, the car's only way out runs over the pedestrians' column.
    Layout layout = Lot(8, 8, {Across(3, 3, 2)}, {{1, 3}});
    EXPECT_TRUE(Solve(ClearingBoard(layout)).solved());
    layout.walkways = {{{7, 2}, {7, 3}, {7, 4}, {7, 5}}};
    EXPECT_EQ(Solve(ClearingBoard(layout)).status, Solution::Status::Unsolvable);
}

TEST(Solver, ABounceIntoAPedestriansPathIsNoMove)
{
    // The car stops on a wall beside the end of a walkway. Where it settles is clear of the path,
    // but its bounce presses 3 units past the point where it met the wall, into the path.
    Layout layout = Lot(8, 8, {Upright(3, 2, 3)}, {{3, 0}, {2, 7}});
    const auto slidesDown = [](const Layout& lot) {
        const Board board = ClearingBoard(lot);
        std::vector<Search::Move> moves;
        Search(board).Moves(StartPositions(board), moves);
        return std::count_if(moves.begin(), moves.end(), [](const Search::Move& move) { return move.swipe.sign < 0; });
    };
    EXPECT_EQ(slidesDown(layout), 1);
    layout.walkways = {{{0, 0}, {1, 0}, {2, 0}}};
    EXPECT_EQ(slidesDown(layout), 0);
}

TEST(Solver, TakingLeaversOffAtOnceFindsTheFewestMoves)
{
    // Small random lots with walls: the fast search and the plain one agree on solvability and on
    // the fewest moves.
    int compared = 0;
    for (std::uint64_t seed = 0; seed < 120; ++seed) {
        Prng random(seed, 99, 0);
        Layout layout = Lot(6, 8, {});
        std::vector<unsigned> rows(8, 0u);
        const auto place = [&](const CellCar& car) {
            for (const auto& c : CarCells(car))
                if (c.x >= 6 || c.z >= 8 || (rows[static_cast<std::size_t>(c.z)] >> c.x & 1u)) return;
            for (const auto& c : CarCells(car)) rows[static_cast<std::size_t>(c.z)] |= 1u << c.x;
            layout.cars.push_back(car);
        };
        for (int i = 0; i < 12 && layout.cars.size() < 5; ++i) {
            const bool across = random.Chance(1, 2);
            place({across ? Axis::X : Axis::Z, random.Range(3, 5), random.Range(0, across ? 7 : 5),
                   random.Range(0, across ? 3 : 5)});
        }
        for (int i = 0; i < 2; ++i) {
            const CellPoint wall{random.Range(0, 6), random.Range(0, 8)};
            if (!(rows[static_cast<std::size_t>(wall.z)] >> wall.x & 1u)) {
                rows[static_cast<std::size_t>(wall.z)] |= 1u << wall.x;
                layout.blocks.push_back(wall);
            }
        }
        const Board board = ClearingBoard(layout);
        const Solution fast = Solve(board);
        const Solution plain = SolveWithoutShortcuts(board);
        SCOPED_TRACE(seed);
        ASSERT_EQ(fast.solved(), plain.solved());
        if (!fast.solved()) continue;
        EXPECT_EQ(fast.moves, plain.moves);
        EXPECT_EQ(ReplaySwipes(board, fast.swipes), "");
        ++compared;
    }
    EXPECT_GT(compared, 60);
}

}  // namespace
}  // namespace levels::test
