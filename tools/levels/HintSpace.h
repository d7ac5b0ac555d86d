#pragma once
// Every arrangement that the hints' moves (whole steps of two cells, any number) reach from a
// layout, each with its distance from freedom: how many steps remain before the marked car's
// way to the gap is clear. The moves can always be undone, so one sweep out from the free
// arrangements gives every distance at once; the farthest arrangements are the hardest starts.
//
// With every car on even cells a hint step is one square of a grid of two-cell squares, and a car
// covers whole squares (a three- or four-cell car two of them, a five-cell car three), so the
// taken squares of an arrangement are one 64-bit mask and the arrangement itself packs into 64
// bits: four bits of square per car. The generator sweeps thousands of car sets, so a sweep keeps
// its buffers for the next.
#include <cstdint>
#include <vector>

#include "tools/levels/CellGrid.h"
#include "tools/levels/PackedIndex.h"

namespace levels {

class HintSpace {
public:
    static constexpr int kMaxCars = 16;
    static constexpr int kMaxCells = 16;  // along each side of the lot

    // Whether the grid can be swept: few enough cars, every one on even cells, on a lot that fits.
    static bool Fits(const CellGrid& grid);

    // Sweeps the arrangements the grid's reaches; false when there are more than `maxStates` (the
    // distances are then unknown). Needs Fits(grid).
    bool Explore(const CellGrid& grid, int marked, int maxStates);

    int size() const { return index_.size(); }
    // Steps to freedom of the farthest arrangement; -1 when the marked car can never get out.
    int farthest() const { return farthest_; }
    // How many arrangements are that far.
    int farthestCount() const { return static_cast<int>(order_.size() - farthestFrom_); }
    // The car starts of one of the farthest arrangements, chosen by `pick` modulo their number.
    std::vector<int> FarthestStarts(unsigned pick) const;

private:
    std::vector<int> Starts(std::uint64_t key) const;

    int count_ = 0;
    int farthest_ = -1;
    std::size_t farthestFrom_ = 0;
    PackedIndex index_;  // packed arrangements, in the order the sweep met them
    std::vector<int> firstEdge_, edges_, distance_, order_;
};

}  // namespace levels
