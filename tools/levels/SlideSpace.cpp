/*
 * Lists the arrangements that full slides can reach, then finds how few slides free the marked car
 * from each. The forward sweep uses the state table as its queue: Insert appends new rows and head
 * walks them in index order, while edges and firstEdge record the moves. Those moves are then
 * reversed, and a second breadth-first pass runs back from the states with an open exit.
 */
#include "tools/levels/SlideSpace.h"

#include <algorithm>
#include <numeric>

#include "tools/levels/Units.h"

namespace levels {

SlideSpace ExploreSlideSpace(const CellGrid& grid, int marked, int maxStates)
{
    using Cell = StateTable::Cell;
    const int count = static_cast<int>(grid.cars.size());
    SlideSpace space(count);
    std::vector<Cell> row(static_cast<std::size_t>(count)), current(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        row[static_cast<std::size_t>(i)] = static_cast<Cell>(grid.cars[static_cast<std::size_t>(i)].start);
    space.states.Insert(row.data());
    space.firstEdge.push_back(0);

    std::vector<char> exits;
    const auto& markedCar = grid.cars[static_cast<std::size_t>(marked)];
    for (int head = 0; head < space.states.size(); ++head) {
        // Worked on as a copy: Insert may reallocate the table's rows while this state's moves are
        // still being listed, and a pointer from Row would then dangle.
        std::copy(space.states.Row(head), space.states.Row(head) + count, current.begin());
        const LineMasks taken(grid, current.data());
        const int markedStart = current[static_cast<std::size_t>(marked)];
        exits.push_back(markedStart + markedCar.cells + taken.Run(grid, markedCar, markedStart, 1) == grid.width);
        for (int i = 0; i < count; ++i) {
            const auto& car = grid.cars[static_cast<std::size_t>(i)];
            const int start = current[static_cast<std::size_t>(i)];
            for (int sign : {-1, 1}) {
                const int run = taken.Run(grid, car, start, sign);
                // The marked car's slide out gets no edge, as it leads to no arrangement; the
                // distance of 1 set further down stands for it.
                if (run == 0 || (i == marked && sign > 0 && exits.back())) continue;
                row = current;
                row[static_cast<std::size_t>(i)] = static_cast<Cell>(start + sign * run);
                space.edges.push_back(space.states.Insert(row.data()).first);
            }
        }
        space.firstEdge.push_back(static_cast<int>(space.edges.size()));
        // Tested after all of a state's moves are listed, so firstEdge stays one entry longer than
        // exits even when the sweep breaks off; the table may end above maxStates.
        if (space.states.size() > maxStates) {
            space.complete = false;
            break;
        }
    }

    // Back from the arrangements where the marked car can go: distances over the reversed moves.
    const int explored = static_cast<int>(exits.size());
    std::vector<int> reverseFirst(static_cast<std::size_t>(explored) + 1, 0), reverse(space.edges.size());
    for (int s = 0; s < explored; ++s)
        for (int e = space.firstEdge[static_cast<std::size_t>(s)]; e < space.firstEdge[static_cast<std::size_t>(s) + 1]; ++e) {
            const int t = space.edges[static_cast<std::size_t>(e)];
            if (t < explored) ++reverseFirst[static_cast<std::size_t>(t) + 1];
        }
    // Turns counts into offsets: for moves 0 to 1, 0 to 2 and 1 to 2, the counts 0, 0, 1, 2 become
    // 0, 0, 1, 3, so the states leading to 2 fill places 1 and 2.
    std::partial_sum(reverseFirst.begin(), reverseFirst.end(), reverseFirst.begin());
    std::vector<int> fill(reverseFirst.begin(), reverseFirst.end() - 1);
    for (int s = 0; s < explored; ++s)
        for (int e = space.firstEdge[static_cast<std::size_t>(s)]; e < space.firstEdge[static_cast<std::size_t>(s) + 1]; ++e) {
            const int t = space.edges[static_cast<std::size_t>(e)];
            if (t < explored) reverse[static_cast<std::size_t>(fill[static_cast<std::size_t>(t)]++)] = s;
        }
    space.distance.assign(static_cast<std::size_t>(explored), -1);
    std::vector<int> queue;
    for (int s = 0; s < explored; ++s)
        if (exits[static_cast<std::size_t>(s)]) {
            space.distance[static_cast<std::size_t>(s)] = 1;
            queue.push_back(s);
        }
    // Only a finished sweep gives exact distances: a state whose moves were never listed might
    // have a shorter way out.
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int t = queue[q];
        for (int r = reverseFirst[static_cast<std::size_t>(t)]; r < reverseFirst[static_cast<std::size_t>(t) + 1]; ++r) {
            const int s = reverse[static_cast<std::size_t>(r)];
            // The queue runs in order of distance, so the first value a state gets is its
            // smallest.
            if (space.distance[static_cast<std::size_t>(s)] >= 0) continue;
            space.distance[static_cast<std::size_t>(s)] = space.distance[static_cast<std::size_t>(t)] + 1;
            queue.push_back(s);
        }
    }
    return space;
}

}  // namespace levels
