#include "tools/levels/GridSlides.h"

#include <algorithm>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/Search.h"
#include "tools/levels/Slide.h"
#include "tools/levels/StateTable.h"
#include "tools/levels/Units.h"

namespace levels {
namespace {

using Cell = StateTable::Cell;

}  // namespace

std::string ReplaySwipes(const Board& board, const std::vector<Swipe>& swipes)
{
    const Search search(board);
    const Slider& slider = search.slider();
    Positions positions = StartPositions(board);
    for (std::size_t n = 0; n < swipes.size(); ++n) {
        const Swipe& swipe = swipes[n];
        const std::string where = "swipe " + std::to_string(n + 1) + " (car " + std::to_string(swipe.car) + ")";
        if (swipe.car < 0 || swipe.car >= static_cast<int>(board.cars.size()) || positions[static_cast<std::size_t>(swipe.car)] == kGone)
            return where + ": no such car on the lot";
        if (swipe.sign == 0) return where + ": the swipe runs across the car's axis";
        const SlideResult result = slider.Slide(positions, swipe.car, swipe.sign);
        if (result.ambiguous) return where + ": the outcome rests on a ray grazing a collider's face";
        if (result.overlaps) return where + ": the car settles overlapping another collider";
        if (search.CrossesWalkway(swipe, positions[static_cast<std::size_t>(swipe.car)], result)) return where + ": the car runs across a walkway";
        const bool last = n + 1 == swipes.size();
        if (result.Leaves()) {
            if (board.goal == Goal::FreeMarkedCar && swipe.car != board.marked) return where + ": a car other than the marked one leaves";
            positions[static_cast<std::size_t>(swipe.car)] = kGone;
            if (board.goal == Goal::FreeMarkedCar) return last ? std::string() : where + ": the marked car leaves before the end";
        } else {
            positions[static_cast<std::size_t>(swipe.car)] = result.position;
        }
    }
    if (board.goal == Goal::FreeMarkedCar) return "the marked car does not leave";
    for (int p : positions)
        if (p != kGone) return "cars are left on the lot";
    return {};
}

GridSolution SolveUnblockSlides(const Board& board, const SolveLimits& limits)
{
    GridSolution out;
    const auto grid = CellGridOf(board, UnblockInnerArea(board.lot));
    if (!grid || board.marked < 0 || board.marked >= static_cast<int>(board.cars.size())) {
        out.why = "the cars do not stand on the cell grid of the inner lot";
        return out;
    }
    const int count = static_cast<int>(grid->cars.size());
    StateTable table(count);
    std::vector<int> parent{-1};
    std::vector<Swipe> via{{}};
    std::vector<Cell> row(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) row[static_cast<std::size_t>(i)] = static_cast<Cell>(grid->cars[static_cast<std::size_t>(i)].start);
    table.Insert(row.data());

    std::vector<Cell> current(static_cast<std::size_t>(count));
    for (int head = 0; head < table.size(); ++head) {
        std::copy(table.Row(head), table.Row(head) + count, current.begin());
        LineMasks masks(*grid, current.data());
        for (int i = 0; i < count; ++i) {
            const auto& car = grid->cars[static_cast<std::size_t>(i)];
            const int start = current[static_cast<std::size_t>(i)];
            const int limit = car.axis == Axis::X ? grid->width : grid->height;
            masks.Mark(car, start, false);  // a car does not stop itself
            for (int sign : {-1, 1}) {
                const int run = masks.Run(*grid, car, start, sign);
                if (i == board.marked && sign > 0 && start + car.cells + run == limit) {
                    std::vector<Swipe> swipes{{i, 1}};
                    for (int at = head; parent[static_cast<std::size_t>(at)] >= 0; at = parent[static_cast<std::size_t>(at)])
                        swipes.push_back(via[static_cast<std::size_t>(at)]);
                    std::reverse(swipes.begin(), swipes.end());
                    out.why = ReplaySwipes(board, swipes);
                    out.solution.states = table.size();
                    if (!out.why.empty()) return out;
                    out.solution.status = Solution::Status::Solved;
                    out.solution.moves = static_cast<int>(swipes.size());
                    out.solution.swipes = std::move(swipes);
                    return out;
                }
                if (run == 0) continue;
                row = current;
                row[static_cast<std::size_t>(i)] = static_cast<Cell>(start + sign * run);
                if (!table.Insert(row.data()).second) continue;
                parent.push_back(head);
                via.push_back({i, sign});
            }
            masks.Mark(car, start, true);
        }
        if (table.size() > limits.maxStates) {
            out.solution.status = Solution::Status::TooLarge;
            out.solution.states = table.size();
            return out;
        }
    }
    out.solution.states = table.size();
    return out;
}

}  // namespace levels
