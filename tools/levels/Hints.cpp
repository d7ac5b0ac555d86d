/*
 * Finds the shortest list of hint steps by a breadth-first search over car starts, and checks a
 * given list by playing it. Both count free cells on the grid for the steps inside the lot and ask
 * the ray slide only whether the marked car leaves at the end. In the search, a table row, its
 * parent and the step that led to it share one index, so the list is read back by following
 * parents from the arrangement that frees the car.
 */
#include "tools/levels/Hints.h"

#include <algorithm>
#include <cstdlib>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/CellGrid.h"
#include "tools/levels/Slide.h"
#include "tools/levels/StateTable.h"
#include "tools/levels/Units.h"

namespace levels {
namespace {

using Cell = StateTable::Cell;

// How far a car can go in whole hint steps before it meets a car or the area's edge.
int FreeSteps(const CellGrid& grid, const LineMasks& taken, const CellCar& car, int start, int sign)
{
    // The division drops an odd cell left over: a run of 5 free cells allows 2 steps, not 3.
    return taken.Run(grid, car, start, sign) / kCellsPerHintStep;
}

// The marked car's way to the gap is clear, whatever its length in hint steps.
bool ClearToEdge(const CellGrid& grid, const LineMasks& taken, const CellCar& car, int start)
{
    // Counts cells, so an odd gap passes too: start 4, 3 cells long and 5 free on a width of 12
    // gives 4 + 3 + 5 = 12.
    return start + car.cells + taken.Run(grid, car, start, 1) == grid.width;
}

Positions PositionsOf(const CellGrid& grid, const std::vector<int>& starts, const Box& area)
{
    Positions positions;
    for (std::size_t i = 0; i < grid.cars.size(); ++i) {
        CellCar car = grid.cars[i];
        car.start = starts[i];
        positions.push_back(CellCarAlong(car, area));
    }
    return positions;
}

GamePlay::HintData ExitStep(const CellGrid& grid, const CellCar& marked, int start, int index)
{
    const int cellsToEdge = grid.width - (start + marked.cells);
    // Rounds up so the step covers the whole gap: 5 cells give 3 steps. A car already at the edge
    // still gets 1, which keeps the direction positive, towards the gap.
    return {index, std::max(1, (cellsToEdge + kCellsPerHintStep - 1) / kCellsPerHintStep)};
}

}  // namespace

HintPlan PlanHints(const Board& board, const SolveLimits& limits)
{
    HintPlan plan;
    const Box area = UnblockInnerArea(board.lot);
    const auto grid = CellGridOf(board, area);
    // A board that does not fit the grid, or a marked index out of range, returns the default
    // plan: Unsolvable, no steps and 0 states.
    if (!grid || board.marked < 0 || board.marked >= static_cast<int>(board.cars.size())) return plan;
    const auto& marked = grid->cars[static_cast<std::size_t>(board.marked)];
    const int count = static_cast<int>(grid->cars.size());
    const Slider slider(board);

    StateTable table(count);
    std::vector<int> parent;
    std::vector<GamePlay::HintData> via;
    std::vector<Cell> row(static_cast<std::size_t>(count));
    std::vector<int> starts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        row[static_cast<std::size_t>(i)] = static_cast<Cell>(grid->cars[static_cast<std::size_t>(i)].start);
    table.Insert(row.data());
    // The starting arrangement is row 0 and has no parent; -1 ends the walk back, so its empty via
    // entry is never read.
    parent.push_back(-1);
    via.push_back({});

    // The table doubles as the queue: rows are taken in the order they were inserted, so the first
    // arrangement that passes the exit test needs the fewest steps.
    for (int head = 0; head < table.size(); ++head) {
        // Copied out: the rows move as the table grows.
        for (int i = 0; i < count; ++i) starts[static_cast<std::size_t>(i)] = table.Row(head)[i];
        const LineMasks taken(*grid, starts.data());
        const int markedStart = starts[static_cast<std::size_t>(board.marked)];
        if (ClearToEdge(*grid, taken, marked, markedStart)) {
            // The way to the gap is clear; the ordinary slide must agree.
            if (!slider.Slide(PositionsOf(*grid, starts, area), board.marked, 1).Leaves()) continue;
            std::vector<GamePlay::HintData> steps{ExitStep(*grid, marked, markedStart, board.marked)};
            // Collected from the exit backwards, then reversed, which puts the exit step last.
            for (int at = head; parent[static_cast<std::size_t>(at)] >= 0; at = parent[static_cast<std::size_t>(at)])
                steps.push_back(via[static_cast<std::size_t>(at)]);
            std::reverse(steps.begin(), steps.end());
            plan.status = Solution::Status::Solved;
            plan.steps = std::move(steps);
            plan.states = table.size();
            return plan;
        }
        for (int i = 0; i < count; ++i) {
            const auto& car = grid->cars[static_cast<std::size_t>(i)];
            for (int sign : {-1, 1}) {
                const int from = starts[static_cast<std::size_t>(i)];
                const int reach = FreeSteps(*grid, taken, car, from, sign);
                for (int steps = 1; steps <= reach; ++steps) {
                    // Refilled for each candidate, because row still holds the shift tried before
                    // it.
                    for (int k = 0; k < count; ++k)
                        row[static_cast<std::size_t>(k)] = static_cast<Cell>(starts[static_cast<std::size_t>(k)]);
                    row[static_cast<std::size_t>(i)] = static_cast<Cell>(from + sign * steps * kCellsPerHintStep);
                    // An arrangement seen before was reached in no more steps, so it keeps its
                    // first parent. Pushing to parent and via only for new rows keeps them in line
                    // with the table.
                    if (!table.Insert(row.data()).second) continue;
                    parent.push_back(head);
                    via.push_back({i, sign * steps});
                }
            }
        }
        // Tested after all moves of an arrangement are in, so states can exceed maxStates.
        if (table.size() > limits.maxStates) {
            plan.status = Solution::Status::TooLarge;
            plan.states = table.size();
            return plan;
        }
    }
    // The queue ran dry, so the status is still Unsolvable.
    plan.states = table.size();
    return plan;
}

std::string ReplayHints(const Board& board, const std::vector<GamePlay::HintData>& steps)
{
    const Box area = UnblockInnerArea(board.lot);
    const auto grid = CellGridOf(board, area);
    if (!grid) return "a car stands off the cell grid of the inner lot";
    if (steps.empty()) return "no hint steps";
    const int count = static_cast<int>(grid->cars.size());
    std::vector<int> starts;
    for (const auto& car : grid->cars) starts.push_back(car.start);
    // The last step is left out: it is the ray slide's to judge, and only its car and sign are
    // checked below.
    for (std::size_t n = 0; n + 1 < steps.size(); ++n) {
        const auto& step = steps[n];
        const std::string where = "hint step " + std::to_string(n + 1);
        if (step.index < 0 || step.index >= count)
            return where + " names car " + std::to_string(step.index) + ", which does not exist";
        if (step.direction == 0) return where + " moves no distance";
        const auto& car = grid->cars[static_cast<std::size_t>(step.index)];
        // Rebuilt for every step, since the step before has moved a car.
        const LineMasks taken(*grid, starts.data());
        const int sign = step.direction < 0 ? -1 : 1;
        const int distance = std::abs(step.direction);
        // With 5 free cells a step of 2 passes and moves the car 4 cells; a step of 3 fails.
        if (FreeSteps(*grid, taken, car, starts[static_cast<std::size_t>(step.index)], sign) < distance)
            return where + " carries car " + std::to_string(step.index) + " through another car or out of the lot";
        starts[static_cast<std::size_t>(step.index)] += sign * distance * kCellsPerHintStep;
    }
    const auto& last = steps.back();
    if (last.index != board.marked) return "the last hint step does not move the marked car";
    if (last.direction < 0) return "the last hint step sends the marked car away from the gap";
    const Slider slider(board);
    if (!slider.Slide(PositionsOf(*grid, starts, area), board.marked, 1).Leaves())
        return "after the hint steps the marked car cannot slide out through the gap";
    return {};
}

}  // namespace levels
