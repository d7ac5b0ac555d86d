#include "tools/levels/Solver.h"

#include <algorithm>

#include "tools/levels/Search.h"

namespace levels {
namespace {

// A search that ended without a solution: the state space ran out, or grew past its limit.
Solution Unsolved(Solution::Status status, int states)
{
    Solution solution;
    solution.status = status;
    solution.states = states;
    return solution;
}

using Cell = StateTable::Cell;

// The states met, with the move that first reached each one.
struct Tree {
    explicit Tree(int width) : table(width) {}

    StateTable table;
    std::vector<int> parent;
    std::vector<Swipe> via;

    bool Add(const std::vector<Cell>& row, int from, Swipe swipe)
    {
        if (!table.Insert(row.data()).second) return false;
        parent.push_back(from);
        via.push_back(swipe);
        return true;
    }

    std::vector<Swipe> PathTo(int index) const
    {
        std::vector<Swipe> path;
        for (; parent[static_cast<std::size_t>(index)] >= 0; index = parent[static_cast<std::size_t>(index)])
            path.push_back(via[static_cast<std::size_t>(index)]);
        std::reverse(path.begin(), path.end());
        return path;
    }
};

void Apply(Positions& positions, const Search::Move& move)
{
    positions[static_cast<std::size_t>(move.swipe.car)] = move.result.Leaves() ? kGone : move.result.position;
}

Solution Finish(Solution solution, std::vector<Swipe> swipes, int states)
{
    solution.status = Solution::Status::Solved;
    solution.moves = static_cast<int>(swipes.size());
    solution.swipes = std::move(swipes);
    solution.states = states;
    return solution;
}

// Clearing: the search runs over states in which no car can leave; each step is one move that
// shifts a car, followed by every leave it makes possible.
Solution SolveClear(const Search& search, const SolveLimits& limits)
{
    Positions start = StartPositions(search.board());
    const auto replay = [&](const std::vector<Swipe>& shifts) {
        Positions positions = start;
        std::vector<Swipe> swipes;
        search.TakeOffLeavers(positions, &swipes);
        for (const Swipe& shift : shifts) {
            const int from = positions[static_cast<std::size_t>(shift.car)];
            positions[static_cast<std::size_t>(shift.car)] = search.slider().Slide(positions, shift.car, shift.sign).position;
            swipes.push_back(shift);
            search.TakeOffLeavers(positions, &swipes, shift.car, from);
        }
        return swipes;
    };

    Positions positions = start;
    search.TakeOffLeavers(positions, nullptr);
    if (Search::AllGone(positions)) return Finish({}, replay({}), 1);

    Tree tree(search.cars());
    std::vector<Cell> row;
    Search::ToRow(positions, row);
    tree.Add(row, -1, {});
    std::vector<Search::Move> moves;
    Positions next;
    for (int head = 0; head < tree.table.size(); ++head) {
        search.FromRow(tree.table.Row(head), positions);
        search.Moves(positions, moves);
        for (const auto& move : moves) {
            if (move.result.Leaves()) continue;  // cannot happen in a state with no leaver left
            next = positions;
            Apply(next, move);
            search.TakeOffLeavers(next, nullptr, move.swipe.car, positions[static_cast<std::size_t>(move.swipe.car)]);
            if (Search::AllGone(next)) {
                auto shifts = tree.PathTo(head);
                shifts.push_back(move.swipe);
                return Finish({}, replay(shifts), tree.table.size());
            }
            Search::ToRow(next, row);
            tree.Add(row, head, move.swipe);
        }
        if (tree.table.size() > limits.maxStates) return Unsolved(Solution::Status::TooLarge, tree.table.size());
    }
    return Unsolved(Solution{}.status, tree.table.size());
}

// Plain breadth-first search; `takeOff` clears a lot with leaves as ordinary moves.
Solution SolvePlain(const Search& search, const SolveLimits& limits)
{
    const Board& board = search.board();
    Positions positions = StartPositions(board);
    Tree tree(search.cars());
    std::vector<Cell> row;
    Search::ToRow(positions, row);
    tree.Add(row, -1, {});
    std::vector<Search::Move> moves;
    Positions next;
    for (int head = 0; head < tree.table.size(); ++head) {
        search.FromRow(tree.table.Row(head), positions);
        search.Moves(positions, moves);
        for (const auto& move : moves) {
            if (board.goal == Goal::FreeMarkedCar && move.result.Leaves()) {
                // Another car through the gap would end the challenge too; the checks forbid it.
                if (move.swipe.car != board.marked) continue;
                auto swipes = tree.PathTo(head);
                swipes.push_back(move.swipe);
                return Finish({}, std::move(swipes), tree.table.size());
            }
            next = positions;
            Apply(next, move);
            if (board.goal == Goal::ClearLot && Search::AllGone(next)) {
                auto swipes = tree.PathTo(head);
                swipes.push_back(move.swipe);
                return Finish({}, std::move(swipes), tree.table.size());
            }
            Search::ToRow(next, row);
            tree.Add(row, head, move.swipe);
        }
        if (tree.table.size() > limits.maxStates) return Unsolved(Solution::Status::TooLarge, tree.table.size());
    }
    return Unsolved(Solution{}.status, tree.table.size());
}

}  // namespace

Solution Solve(const Board& board, const SolveLimits& limits)
{
    const Search search(board);
    if (board.cars.empty()) return Finish({}, {}, 1);
    return board.goal == Goal::ClearLot ? SolveClear(search, limits) : SolvePlain(search, limits);
}

Solution SolveWithoutShortcuts(const Board& board, const SolveLimits& limits)
{
    const Search search(board);
    if (board.cars.empty()) return Finish({}, {}, 1);
    return SolvePlain(search, limits);
}

}  // namespace levels
