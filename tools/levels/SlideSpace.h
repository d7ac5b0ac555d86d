#pragma once
// Every arrangement a player's full slides reach from a layout of an unblock lot, on the cell
// grid, each with the fewest slides that still free the marked car from there. Every future of an
// arrangement in the set lies inside the set, so each distance is exact once the sweep is done.
#include <vector>

#include "tools/levels/Board.h"
#include "tools/levels/CellGrid.h"
#include "tools/levels/StateTable.h"

namespace levels {

struct SlideSpace {
    explicit SlideSpace(int width) : states(width) {}

    StateTable states;                  // car start cells along their axes
    std::vector<int> distance;          // fewest slides to free the marked car, its exit included; -1 never
    std::vector<int> firstEdge, edges;  // the moves out of state s: edges[firstEdge[s] .. firstEdge[s + 1])
    bool complete = true;               // false when the sweep stopped at its limit: no distance is sure then
};

SlideSpace ExploreSlideSpace(const CellGrid& grid, int marked, int maxStates);

}  // namespace levels
