#include "tools/levels/Solver.h"

#include <algorithm>
#include <optional>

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

Solution Solved(std::vector<Swipe> swipes, int states)
{
    Solution solution;
    solution.status = Solution::Status::Solved;
    solution.moves = static_cast<int>(swipes.size());
    solution.swipes = std::move(swipes);
    solution.states = states;
    return solution;
}

// The lot with only the cars of one part, where they stand.
Board PartOf(const Board& board, const Positions& positions, const std::vector<int>& part)
{
    Board alone = board;
    alone.cars.clear();
    for (int car : part) {
        alone.cars.push_back(board.cars[static_cast<std::size_t>(car)]);
        alone.cars.back().start = positions[static_cast<std::size_t>(car)];
    }
    return alone;
}

// How the search steps from state to state. With leaves taken off, the states are those in which
// no car can leave: each step is one move that shifts a car, followed by every leave it makes
// possible, and the leaves are put back into the solution once it is found.
enum class Leaves { AsMoves, TakenOff };

// What a search met that ran on past the goal to the last state: the moves out of its states.
struct Space {
    long long moves = 0;
};

// Breadth first over board states, from the start to the board's goal; with `space`, on to every
// state there is, keeping the first solution.
Solution BreadthFirst(const Search& search, const SolveLimits& limits, Leaves leaves, Space* space = nullptr)
{
    const Board& board = search.board();
    const bool takeOff = leaves == Leaves::TakenOff;
    const Positions start = StartPositions(board);
    const auto finish = [&](std::vector<Swipe> path, int states) {
        if (!takeOff) return Solved(std::move(path), states);
        Positions positions = start;
        std::vector<Swipe> swipes;
        search.TakeOffLeavers(positions, &swipes);
        for (const Swipe& shift : path) {
            const int from = positions[static_cast<std::size_t>(shift.car)];
            positions[static_cast<std::size_t>(shift.car)] = search.slider().Slide(positions, shift.car, shift.sign).position;
            swipes.push_back(shift);
            search.TakeOffLeavers(positions, &swipes, shift.car, from);
        }
        return Solved(std::move(swipes), states);
    };

    Positions positions = start;
    if (takeOff) {
        search.TakeOffLeavers(positions, nullptr);
        if (Search::AllGone(positions)) return finish({}, 1);
    }
    Tree tree(search.cars());
    std::vector<Cell> row;
    Search::ToRow(positions, row);
    tree.Add(row, -1, {});
    std::vector<Search::Move> moves;
    Positions next;
    std::optional<Solution> first;
    for (int head = 0; head < tree.table.size(); ++head) {
        search.FromRow(tree.table.Row(head), positions);
        search.Moves(positions, moves);
        if (space) space->moves += static_cast<long long>(moves.size());
        for (const auto& move : moves) {
            const auto found = [&] {
                auto path = tree.PathTo(head);
                path.push_back(move.swipe);
                return finish(std::move(path), tree.table.size());
            };
            if (move.result.Leaves()) {
                if (takeOff) continue;  // cannot happen in a state with no leaver left
                if (board.goal == Goal::FreeMarkedCar) {
                    // Another car through the gap would end the challenge too; the checks forbid it.
                    if (move.swipe.car != board.marked) continue;
                    if (!space) return found();
                    if (!first) first = found();
                    continue;
                }
            }
            next = positions;
            Apply(next, move);
            if (takeOff)
                search.TakeOffLeavers(next, nullptr, move.swipe.car, positions[static_cast<std::size_t>(move.swipe.car)]);
            if (board.goal == Goal::ClearLot && Search::AllGone(next)) {
                if (!space) return found();
                if (!first) first = found();
                continue;
            }
            Search::ToRow(next, row);
            tree.Add(row, head, move.swipe);
        }
        if (tree.table.size() > limits.maxStates) return Unsolved(Solution::Status::TooLarge, tree.table.size());
    }
    if (!first) return Unsolved(Solution::Status::Unsolvable, tree.table.size());
    first->states = tree.table.size();
    return *first;
}

}  // namespace

const Solution* PartCache::Find(const std::vector<int>& key) const
{
    const auto it = parts_.find(key);
    return it == parts_.end() ? nullptr : &it->second;
}

Solution Solve(const Board& board, const SolveLimits& limits, PartCache* cache)
{
    if (board.cars.empty()) return Solved({}, 1);
    if (board.goal != Goal::ClearLot) return BreadthFirst(Search(board), limits, Leaves::AsMoves);

    // Every car that can leave goes first; what stays falls apart into parts that never meet, and
    // each part is searched on its own: their states add up instead of multiplying.
    const Search search(board);
    Positions positions = StartPositions(board);
    std::vector<Swipe> swipes;
    search.TakeOffLeavers(positions, &swipes);
    int states = 0;
    for (const auto& part : search.Parts(positions)) {
        const Board alone = PartOf(board, positions, part);
        std::vector<int> key;
        for (const auto& car : alone.cars)
            key.insert(key.end(), {static_cast<int>(car.axis), car.halfLength, car.lane, car.start});
        const Solution* kept = cache ? cache->Find(key) : nullptr;
        SolveLimits left = limits;
        left.maxStates = limits.maxStates - states;
        const Solution solution = kept ? *kept : BreadthFirst(Search(alone), left, Leaves::TakenOff);
        if (cache && !kept) cache->Keep(std::move(key), solution);
        states += solution.states;
        if (!solution.solved()) return Unsolved(solution.status, states);
        for (const Swipe& swipe : solution.swipes) swipes.push_back({part[static_cast<std::size_t>(swipe.car)], swipe.sign});
    }
    return Solved(std::move(swipes), std::max(states, 1));
}

Reachable ReachableFrom(const Board& board, int maxStates)
{
    Reachable reach;
    if (board.goal != Goal::ClearLot) return reach;
    const Search search(board);
    Positions positions = StartPositions(board);
    search.TakeOffLeavers(positions, nullptr);
    // Parts that never meet move on their own: their positions multiply and their moves add up.
    reach.positions = 1;
    int states = 0;
    for (const auto& part : search.Parts(positions)) {
        const Board alone = PartOf(board, positions, part);
        SolveLimits left;
        left.maxStates = maxStates - states;
        Space space;
        const Solution met = BreadthFirst(Search(alone), left, Leaves::TakenOff, &space);
        if (met.status == Solution::Status::TooLarge) return {};
        states += met.states;
        reach.positions *= met.states;
        reach.branching += static_cast<double>(space.moves) / met.states;
    }
    reach.complete = true;
    return reach;
}

Solution SolveWithoutShortcuts(const Board& board, const SolveLimits& limits)
{
    const Search search(board);
    if (board.cars.empty()) return Solved({}, 1);
    return BreadthFirst(search, limits, Leaves::AsMoves);
}

}  // namespace levels
