#pragma once
// Every arrangement that the hints' moves (whole steps of two cells, any number) reach from a
// layout, each with its distance from freedom: how many steps remain before the marked car's
// way to the gap is clear. The moves can always be undone, so one sweep out from the free
// arrangements gives every distance at once; the farthest arrangements are the hardest starts.
//
// Hint moves keep each car on the cells of one parity, so an arrangement packs into 64 bits:
// four bits of half-position per car, for up to 16 cars on lots up to 30 cells.
#include <cstdint>
#include <vector>

#include "tools/levels/CellGrid.h"

namespace levels {

struct HintSpace {
    static constexpr int kMaxCars = 16;

    std::vector<std::uint64_t> states;  // packed arrangements, in the order the sweep met them
    std::vector<int> distance;          // steps to freedom; -1 when the marked car can never get out
    bool complete = true;               // false when the sweep stopped at its limit

    // The farthest arrangement's car starts, and its distance (-1 when none gets out). When several
    // are as far, `pick` chooses among them (taken modulo their number).
    int Farthest(std::vector<int>& starts, unsigned pick = 0) const;

    std::vector<int> parity;  // each car's start parity, shared by every arrangement
};

// Needs at most kMaxCars cars.
HintSpace ExploreHintSpace(const CellGrid& grid, int marked, int maxStates);

}  // namespace levels
