/*
 * Turns one level file into its measures. MeasureFile fills in what can be read off the file, then
 * passes the same LevelMeasures to one of two measurers, chosen by the board's goal. Each solves
 * the board first and returns with a reason in `why` if that fails; the costlier measures follow
 * only at full depth, and what is not reached keeps its default. The limits are computed here from
 * the file's moves base, and the script functions translate between solver swipes and player
 * directions.
 */
#include "tools/levels/Measures.h"

#include <cmath>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/BoardPrint.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Hints.h"
#include "tools/levels/RegularGenerator.h"
#include "tools/levels/Search.h"
#include "tools/levels/SlideSpace.h"
#include "tools/levels/Solver.h"

namespace levels {
namespace {

constexpr int kSolveLimit = 2'000'000;
// Applies to each solve made after a trial first swipe. One board can need many of those, so each
// gets a tenth of the main search's states.
constexpr int kFollowLimit = 200'000;

void MeasureClearing(const Board& board, MeasureDepth depth, LevelMeasures& out)
{
    SolveLimits limits;
    limits.maxStates = kSolveLimit;
    const Solution solution = Solve(board, limits);
    out.states = solution.states;
    if (!solution.solved()) {
        out.why = solution.status == Solution::Status::TooLarge ? "too many states to prove it solvable" : "cannot be cleared";
        return;
    }
    out.solved = true;
    out.fewest = solution.moves;
    out.solution = solution.swipes;
    // Every car needs one swipe to leave, so the rest are shuffles: 12 cars cleared in 14 moves
    // give 2.
    out.shuffles = solution.moves - static_cast<int>(board.cars.size());

    const Search search(board);
    const Positions start = StartPositions(board);
    std::vector<Search::Move> moves;
    search.Moves(start, moves);
    for (const auto& move : moves) out.freeAtStart += move.result.Leaves() ? 1 : 0;
    if (depth == MeasureDepth::Solution) return;

    // Every swipe at the start: does a shortest solution begin with it, can the board still be
    // solved after it?
    SolveLimits follow;
    follow.maxStates = kFollowLimit;
    out.firstMoves = 0;
    out.deadEnds = 0;
    out.traps = 0;
    // Shared by all the follow-up solves, whose boards each differ from the start in the position
    // of a single car.
    PartCache parts;
    for (const auto& move : moves) {
        // Leaving never costs: a car that can leave may always go first.
        if (move.result.Leaves()) {
            ++out.firstMoves;
            continue;
        }
        Positions next = start;
        next[static_cast<std::size_t>(move.swipe.car)] = move.result.position;
        const Solution rest = Solve(BoardAt(board, next), follow, &parts);
        // With fewest at 14, a swipe that leaves 13 moves begins a shortest solution, one that
        // leaves 14 is merely wasted and counts nowhere, and one that leaves 15 or more is a trap.
        if (rest.solved() && rest.moves + 1 == out.fewest) ++out.firstMoves;
        if (rest.solved() && rest.moves > out.fewest) ++out.traps;
        if (rest.status == Solution::Status::Unsolvable) ++out.deadEnds;
        // One undecided swipe spoils both counts, so they turn to -1 together, and the check below
        // stops the loop before a later swipe could increment them.
        if (rest.status == Solution::Status::TooLarge) out.deadEnds = out.traps = -1;
        if (out.deadEnds < 0) break;
    }
    const Reachable reach = ReachableFrom(board, kSolveLimit);
    if (reach.complete) {
        out.reachable = reach.positions;
        out.branching = reach.branching;
    }

    // The fewest shifts before any car can leave.
    if (out.freeAtStart > 0) {
        out.movesBeforeFirstExit = 0;
        return;
    }
    // Breadth first, one layer per shift, so the first layer with a leaver gives the fewest
    // shifts. The search gives up after six layers and leaves -1, and a layer stops taking boards
    // at 20,000 to bound memory.
    std::vector<Positions> layer{start};
    for (int shifts = 1; shifts <= 6 && out.movesBeforeFirstExit < 0 && !layer.empty(); ++shifts) {
        std::vector<Positions> next;
        for (const auto& positions : layer) {
            search.Moves(positions, moves);
            for (const auto& move : moves) {
                Positions child = positions;
                child[static_cast<std::size_t>(move.swipe.car)] = move.result.position;
                std::vector<Swipe> leaves;
                // A leaver found here ends the search with this layer, so only boards without one
                // are ever expanded further.
                search.TakeOffLeavers(child, &leaves, move.swipe.car, positions[static_cast<std::size_t>(move.swipe.car)]);
                if (!leaves.empty()) out.movesBeforeFirstExit = shifts;
                if (next.size() < 20'000) next.push_back(child);
            }
            if (out.movesBeforeFirstExit >= 0) break;
        }
        layer = std::move(next);
    }
}

// A board counts as solved only when both the slide search and the hint planner free the marked
// car; `states` is set before either check, so a failure still reports the search's size.
void MeasureUnblock(const Board& board, MeasureDepth depth, LevelMeasures& out)
{
    SolveLimits limits;
    limits.maxStates = kSolveLimit;
    const GridSolution slides = SolveUnblockSlides(board, limits);
    out.states = slides.solution.states;
    if (!slides.solution.solved()) {
        out.why = !slides.why.empty()                                    ? slides.why
                  : slides.solution.status == Solution::Status::TooLarge ? "too many states to prove it solvable"
                                                                         : "the marked car cannot be freed by full slides";
        return;
    }
    const HintPlan plan = PlanHints(board, limits);
    if (!plan.solved()) {
        out.why = "the hints cannot free the marked car";
        return;
    }
    out.solved = true;
    out.fewest = slides.solution.moves;
    out.solution = slides.solution.swipes;
    out.hints = static_cast<int>(plan.steps.size());
    out.hintSteps = plan.steps;
    out.freeAtStart = out.fewest == 1 ? 1 : 0;
    // The last move of a shortest solution is the marked car's exit, so a fewest of 5 means 4
    // moves come before it.
    out.movesBeforeFirstExit = out.fewest - 1;
    if (depth == MeasureDepth::Solution) return;

    const auto grid = CellGridOf(board, UnblockInnerArea(board.lot));
    const SlideSpace space = ExploreSlideSpace(*grid, board.marked, kSolveLimit);
    if (!space.complete) return;
    // When a single move frees the marked car, that exit is itself the first move, counted before
    // looking at the slides out of the start.
    out.firstMoves = out.fewest == 1 ? 1 : 0;
    out.deadEnds = 0;
    out.traps = 0;
    // Edges lie in one flat array, and state 0 is the start, so its slides run from firstEdge[0]
    // up to firstEdge[1]. A negative distance means no way out. With fewest at 6, a neighbour at 5
    // is a first move, at 7 a trap, and at 6 neither.
    for (int e = space.firstEdge[0]; e < space.firstEdge[1]; ++e) {
        const int distance = space.distance[static_cast<std::size_t>(space.edges[static_cast<std::size_t>(e)])];
        if (distance == out.fewest - 1) ++out.firstMoves;
        if (distance > out.fewest) ++out.traps;
        if (distance < 0) ++out.deadEnds;
    }
    out.reachable = space.states.size();
    // Slides per arrangement: 300 edges over 120 states give 2.5. The cast keeps the fraction.
    out.branching = static_cast<double>(space.edges.size()) / space.states.size();
    out.deadStates = 0;
    for (int distance : space.distance) out.deadStates += distance < 0 ? 1 : 0;
}

}  // namespace

// Level 50 is still unlimited and 51 is the first with a limit. Giant bosses are left to
// TimeLimited, so no board has both limits.
bool MovesLimited(Mode mode, int number)
{
    if (mode == Mode::Level) return number >= kFirstLimitedLevel;
    return mode == Mode::BossChallenge && !IsGiantBoss(number);
}

bool TimeLimited(Mode mode, int number) { return mode == Mode::BossChallenge && IsGiantBoss(number); }

// The extra tenth is rounded down: a base of 25 allows 27 moves, while a base of 9 gains none.
int MoveLimitOf(int movesBase) { return movesBase + movesBase / 10; }
// Rounded up to whole seconds: a base of 12 gives 31.2, so 32. MovesBase in the generator repeats
// this formula to give timed lots enough seconds, so the two must change together.
int TimeLimitOf(int movesBase) { return static_cast<int>(std::ceil(static_cast<float>(movesBase) * 2.6f)); }

LevelMeasures MeasureFile(const LevelFile& file, MeasureDepth depth)
{
    LevelMeasures out;
    // Set before the error check, so a file that failed to load can still be identified in the
    // results.
    out.mode = file.mode;
    out.number = file.number;
    out.order = PlayOrder(file.mode, file.number);
    if (!file.ok()) {
        out.why = file.error;
        return out;
    }
    out.boardPrint = BoardPrint(file);
    out.wallPrint = WallPrint(file);
    const Board board = PlayedBoard(file);
    const auto& scale = file.challenge ? file.challenge->PlaneScale : file.level->PlaneScale;
    out.width = static_cast<int>(scale.x);
    out.height = static_cast<int>(scale.z);
    out.cars = static_cast<int>(board.cars.size());
    if (file.level) {
        out.walls = static_cast<int>(file.level->WallData.size());
        // The main path counts only from two points up; further paths come from the optional list.
        out.walkways = (file.level->MovingObstaclePath.size() >= 2 ? 1 : 0) +
                       static_cast<int>(file.level->MovingObstaclePathsCount ? file.level->MovingObstaclePathsCount->size() : 0);
        out.movesBase = file.level->ChallengeTimeMultiplier;
        if (MovesLimited(file.mode, file.number)) out.moveLimit = MoveLimitOf(out.movesBase);
        if (TimeLimited(file.mode, file.number)) out.timeLimit = TimeLimitOf(out.movesBase);
    }
    if (board.goal == Goal::ClearLot) MeasureClearing(board, depth, out);
    else MeasureUnblock(board, depth, out);
    // The first level is played under the tutorial, which takes only its own swipes: its solution
    // is those, when they clear the board in as few moves.
    if (out.solved && file.mode == Mode::Level && file.number == 0) {
        const auto tutorial = SwipesOf(board, TutorialScript());
        // An empty replay result means the swipes worked. Only the example solution is replaced;
        // the measures stay as solved.
        if (static_cast<int>(tutorial.size()) == out.fewest && ReplaySwipes(board, tutorial).empty()) out.solution = tutorial;
    }
    return out;
}

// The indices follow the car order in TutorialLevel, which is not shuffled like other lots. Car 2
// goes last because car 1 stands above it.
std::vector<ScriptSwipe> TutorialScript()
{
    return {{0, ScriptDirection::Left, std::nullopt},
            {1, ScriptDirection::Right, std::nullopt},
            {2, ScriptDirection::Up, std::nullopt}};
}

std::vector<ScriptSwipe> ScriptOf(const Board& board, const std::vector<Swipe>& swipes)
{
    std::vector<ScriptSwipe> script;
    for (const auto& swipe : swipes) {
        // A negative sign points left on the X axis and down on the other one; SwipesOf reverses
        // the same mapping.
        const bool horizontal = board.cars[static_cast<std::size_t>(swipe.car)].axis == Axis::X;
        const ScriptDirection direction = horizontal ? (swipe.sign < 0 ? ScriptDirection::Left : ScriptDirection::Right)
                                                     : (swipe.sign < 0 ? ScriptDirection::Down : ScriptDirection::Up);
        script.push_back({swipe.car, direction, std::nullopt});
    }
    return script;
}

std::vector<Swipe> SwipesOf(const Board& board, const std::vector<ScriptSwipe>& script)
{
    std::vector<Swipe> swipes;
    for (const auto& item : script) {
        const bool negative = item.direction == ScriptDirection::Left || item.direction == ScriptDirection::Down;
        const bool horizontal = item.direction == ScriptDirection::Left || item.direction == ScriptDirection::Right;
        // A swipe across a car's axis is not a move; it is kept as it is, and refused on replay.
        const bool across = item.car >= 0 && item.car < static_cast<int>(board.cars.size()) &&
                            (board.cars[static_cast<std::size_t>(item.car)].axis == Axis::X) != horizontal;
        swipes.push_back({item.car, across ? 0 : (negative ? -1 : 1)});
    }
    return swipes;
}

}  // namespace levels
