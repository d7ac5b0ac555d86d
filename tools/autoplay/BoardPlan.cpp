/*
 * Turns the board in play into a list of swipes, each naming a car object and a direction. The
 * cars' present places are read off the scene into a solver board, a solver chosen by goal and
 * position searches it, and the solution's car indices are turned back into object names. Nothing
 * is kept between calls, so a plan holds only while the cars stand as they did when it was made.
 */
#include "tools/autoplay/BoardPlan.h"

#include "level/LevelGenerator.h"
#include "play/VehicleController.h"
#include "tools/autoplay/CarWays.h"
#include "tools/levels/BoardBuild.h"
#include "tools/levels/GridSlides.h"
#include "tools/levels/Measures.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Units.h"
#include "tools/replay/LevelReplay.h"

namespace autoplay {

using GamePlay::LevelGenerator;
using GamePlay::SwipeDirection;
using GamePlay::VehicleController;

namespace {

// Boards met mid-way are searched with fewer states than a level check allows: the bot resets a
// board it cannot finish rather than stall a frame for long.
constexpr int kMidwayStates = 400'000;

}  // namespace

LiveBoard ReadLiveBoard(const LevelGenerator& generator)
{
    LiveBoard live;
    const levels::Board built =
        generator._UnblockCarChallengeData
            ? levels::BoardFromUnblock(*generator._UnblockCarChallengeData)
            : levels::BoardFromLevel(generator._levelData, generator.rotateType == GamePlay::RotateType::Reverse
                                                               ? levels::Rotation::Mirrored
                                                               : levels::Rotation::AsWritten);
    // The copy keeps the lot, blocks and goal; the cars are filled in again below, and marked
    // stays -1 if the marked car has left.
    live.board = built;
    live.board.cars.clear();
    live.board.marked = -1;
    for (std::size_t i = 0; i < built.cars.size(); ++i) {
        const std::string name = std::to_string(i);
        const VehicleController* car = CarInTheLot(generator, name);
        if (!car) {
            live.atStart = false;
            continue;
        }
        levels::BoardCar seen = built.cars[i];
        const engine::Vec3 p = car->transform().position();
        // A car slides along its own axis only, so that one coordinate, in ticks, places it.
        seen.start = levels::ToTicks(seen.axis == levels::Axis::X ? p.x : p.z);
        live.atStart = live.atStart && seen.start == built.cars[i].start;
        // Indices close up over cars that have left, so this must run before the push. With car 0
        // gone and built.marked 2, car 1 takes index 0 and marked becomes 1, while names still
        // holds "1" and "2".
        if (static_cast<int>(i) == built.marked) live.board.marked = static_cast<int>(live.board.cars.size());
        live.board.cars.push_back(seen);
        live.names.push_back(name);
    }
    return live;
}

BoardPlan PlanBoard(const LevelGenerator& generator)
{
    BoardPlan plan;
    const LiveBoard live = ReadLiveBoard(generator);
    const levels::Board& board = live.board;
    if (board.goal == levels::Goal::FreeMarkedCar && board.marked < 0) {
        plan.error = "the marked car is not in the lot";
        return plan;
    }
    levels::Solution solution;
    // The slide solver is used only from the untouched start; an unblock board met later goes to
    // the general search, under the smaller state limit.
    if (board.goal == levels::Goal::FreeMarkedCar && live.atStart) {
        const levels::GridSolution slides = levels::SolveUnblockSlides(board);
        solution = slides.solution;
        if (!solution.solved()) plan.error = slides.why.empty() ? "the solver finds no way to free the marked car" : slides.why;
    } else {
        levels::SolveLimits limits;
        if (!live.atStart) limits.maxStates = kMidwayStates;
        solution = levels::Solve(board, limits);
        if (!solution.solved())
            plan.error = solution.status == levels::Solution::Status::TooLarge ? "too many states to solve from here"
                                                                               : "the solver finds no solution from here";
    }
    if (!plan.ok()) return plan;
    // swipe.car indexes the live board, not the level's car list, hence the lookup in names.
    for (const levels::ScriptSwipe& swipe : levels::ScriptOf(board, solution.swipes))
        plan.swipes.push_back({live.names[static_cast<std::size_t>(swipe.car)], levels::GameDirection(swipe.direction)});
    return plan;
}

}  // namespace autoplay
