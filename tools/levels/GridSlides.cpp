#include "tools/levels/GridSlides.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "tools/levels/BoardBuild.h"
#include "tools/levels/PackedIndex.h"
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
        if (swipe.car < 0 || swipe.car >= static_cast<int>(board.cars.size()) ||
            positions[static_cast<std::size_t>(swipe.car)] == kGone)
            return where + ": no such car on the lot";
        if (swipe.sign == 0) return where + ": the swipe runs across the car's axis";
        const SlideResult result = slider.Slide(positions, swipe.car, swipe.sign);
        if (result.ambiguous) return where + ": the outcome rests on a ray grazing a collider's face";
        if (result.overlaps) return where + ": the car settles overlapping another collider";
        if (search.CrossesWalkway(swipe, positions[static_cast<std::size_t>(swipe.car)], result))
            return where + ": the car runs across a walkway";
        const bool last = n + 1 == swipes.size();
        if (result.Leaves()) {
            if (board.goal == Goal::FreeMarkedCar && swipe.car != board.marked)
                return where + ": a car other than the marked one leaves";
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

namespace {

// The fewest slides, once the search has found them: the grid's answer must hold under the rays.
GridSolution Found(const Board& board, std::vector<Swipe> swipes, int states)
{
    GridSolution out;
    out.solution.states = states;
    out.why = ReplaySwipes(board, swipes);
    if (!out.why.empty()) return out;
    out.solution.status = Solution::Status::Solved;
    out.solution.moves = static_cast<int>(swipes.size());
    out.solution.swipes = std::move(swipes);
    return out;
}

std::vector<Swipe> PathTo(int head, const std::vector<int>& parent, const std::vector<Swipe>& via, Swipe last)
{
    std::vector<Swipe> swipes{last};
    for (int at = head; parent[static_cast<std::size_t>(at)] >= 0; at = parent[static_cast<std::size_t>(at)])
        swipes.push_back(via[static_cast<std::size_t>(at)]);
    std::reverse(swipes.begin(), swipes.end());
    return swipes;
}

// Lots of up to 16 cells a side with up to 16 cars: a state packs into 64 bits, four per car (a
// start is at most 14, so no state is all ones), and the taken cells are rebuilt from masks worked
// out once per car and start. A car's own cells never lie ahead of it, so they need not be taken
// out before its runs are read.
constexpr int kPackedCells = 16;
constexpr int kPackedCars = 16;
constexpr int kBits = 4;

GridSolution SolvePacked(const Board& board, const CellGrid& grid, const SolveLimits& limits)
{
    const int count = static_cast<int>(grid.cars.size());
    // Per car and start: its cells along its own lines, and the cross lines it takes.
    std::vector<std::vector<unsigned>> along(static_cast<std::size_t>(count));
    std::uint64_t key = 0;
    for (int i = 0; i < count; ++i) {
        const auto& car = grid.cars[static_cast<std::size_t>(i)];
        const int limit = car.axis == Axis::X ? grid.width : grid.height;
        for (int start = 0; start + car.cells <= limit; ++start)
            along[static_cast<std::size_t>(i)].push_back(((1u << car.cells) - 1u) << start);
        key |= static_cast<std::uint64_t>(car.start) << (kBits * i);
    }
    PackedIndex table;
    table.Insert(key);
    std::vector<int> parent{-1};
    std::vector<Swipe> via{{}};
    std::array<int, kPackedCars> at{};
    for (std::size_t head = 0; head < table.keys().size(); ++head) {
        key = table.keys()[head];
        std::array<unsigned, kPackedCells> rows{}, cols{};
        for (int i = 0; i < count; ++i) {
            const auto& car = grid.cars[static_cast<std::size_t>(i)];
            const int start = at[static_cast<std::size_t>(i)] = static_cast<int>((key >> (kBits * i)) & 15u);
            auto& own = car.axis == Axis::X ? rows : cols;
            auto& other = car.axis == Axis::X ? cols : rows;
            const unsigned cells = along[static_cast<std::size_t>(i)][static_cast<std::size_t>(start)];
            own[static_cast<std::size_t>(car.lane)] |= cells;
            own[static_cast<std::size_t>(car.lane + 1)] |= cells;
            for (int a = start; a < start + car.cells; ++a) other[static_cast<std::size_t>(a)] |= 3u << car.lane;
        }
        for (int i = 0; i < count; ++i) {
            const auto& car = grid.cars[static_cast<std::size_t>(i)];
            const int start = at[static_cast<std::size_t>(i)];
            const int limit = car.axis == Axis::X ? grid.width : grid.height;
            const auto& lines = car.axis == Axis::X ? rows : cols;
            const unsigned taken = lines[static_cast<std::size_t>(car.lane)] | lines[static_cast<std::size_t>(car.lane + 1)];
            const unsigned behind = taken & ((1u << start) - 1u);
            const int front = start + car.cells;
            const int runs[2] = {behind == 0 ? start : start - static_cast<int>(std::bit_width(behind)),
                                 std::countr_zero((taken >> front) | (1u << (limit - front)))};
            for (int side = 0; side < 2; ++side) {
                const int sign = side == 0 ? -1 : 1;
                const int run = runs[side];
                if (i == board.marked && sign > 0 && front + run == limit)
                    return Found(board, PathTo(static_cast<int>(head), parent, via, {i, 1}), table.size());
                if (run == 0) continue;
                const std::uint64_t next = (key & ~(15ULL << (kBits * i))) | static_cast<std::uint64_t>(start + sign * run)
                                                                                 << (kBits * i);
                if (!table.Insert(next).second) continue;
                parent.push_back(static_cast<int>(head));
                via.push_back({i, sign});
            }
        }
        if (table.size() > limits.maxStates) {
            GridSolution out;
            out.solution.status = Solution::Status::TooLarge;
            out.solution.states = table.size();
            return out;
        }
    }
    GridSolution out;
    out.solution.states = table.size();
    return out;
}

}  // namespace

GridSolution SolveUnblockSlides(const Board& board, const SolveLimits& limits)
{
    GridSolution out;
    const auto grid = CellGridOf(board, UnblockInnerArea(board.lot));
    if (!grid || board.marked < 0 || board.marked >= static_cast<int>(board.cars.size())) {
        out.why = "the cars do not stand on the cell grid of the inner lot";
        return out;
    }
    const int count = static_cast<int>(grid->cars.size());
    if (count <= kPackedCars && grid->width <= kPackedCells && grid->height <= kPackedCells)
        return SolvePacked(board, *grid, limits);

    StateTable table(count);
    std::vector<int> parent{-1};
    std::vector<Swipe> via{{}};
    std::vector<Cell> row(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        row[static_cast<std::size_t>(i)] = static_cast<Cell>(grid->cars[static_cast<std::size_t>(i)].start);
    table.Insert(row.data());

    std::vector<Cell> current(static_cast<std::size_t>(count));
    for (int head = 0; head < table.size(); ++head) {
        std::copy(table.Row(head), table.Row(head) + count, current.begin());
        LineMasks masks(*grid, current.data());
        for (int i = 0; i < count; ++i) {
            const auto& car = grid->cars[static_cast<std::size_t>(i)];
            const int start = current[static_cast<std::size_t>(i)];
            const int limit = car.axis == Axis::X ? grid->width : grid->height;
            for (int sign : {-1, 1}) {
                const int run = masks.Run(*grid, car, start, sign);
                if (i == board.marked && sign > 0 && start + car.cells + run == limit)
                    return Found(board, PathTo(head, parent, via, {i, 1}), table.size());
                if (run == 0) continue;
                row = current;
                row[static_cast<std::size_t>(i)] = static_cast<Cell>(start + sign * run);
                if (!table.Insert(row.data()).second) continue;
                parent.push_back(head);
                via.push_back({i, sign});
            }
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
