/*
 * Sweeps the arrangements of a small lot breadth first from its starting one, then sweeps back
 * from those where the marked car's way is clear to count each one's steps to freedom. Fits must
 * hold before Explore, since the masks and packed keys have no room for anything larger.
 * FarthestStarts reads the tail of the distance order Explore leaves, and Starts unpacks a key
 * into cells. Each Explore clears these shared buffers, so results last only until the next one.
 */
#include "tools/levels/HintSpace.h"

#include <array>

#include "tools/levels/Units.h"

namespace levels {
namespace {

constexpr int kBits = 4;
constexpr int kSquare = 2;  // cells a side of a hint-step square
// A lot of at most 16 cells is 8 squares a side, so square (x, z) is bit z * 8 + x and the whole
// lot fits 64 bits.
constexpr int kRow = 8;     // squares a row of the mask holds

// The squares a car covers, from its first square along its axis.
int SquaresLong(int cells) { return (cells + kSquare - 1) / kSquare; }

}  // namespace

bool HintSpace::Fits(const CellGrid& grid)
{
    if (grid.cars.empty() || static_cast<int>(grid.cars.size()) > kMaxCars) return false;
    if (grid.width > kMaxCells || grid.height > kMaxCells || grid.width % kSquare || grid.height % kSquare) return false;
    for (const auto& car : grid.cars)
        if (car.start % kSquare || car.lane % kSquare || car.cells < kMinCarCells || car.cells > kMaxCarCells) return false;
    return true;
}

// Car i sits in bits 4i to 4i + 3 as a square, doubled here to a cell: with two cars, key 0x52
// gives starts 4 and 10.
std::vector<int> HintSpace::Starts(std::uint64_t key) const
{
    std::vector<int> starts(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) starts[static_cast<std::size_t>(i)] = static_cast<int>((key >> (kBits * i)) & 15u) * kSquare;
    return starts;
}

std::vector<int> HintSpace::FarthestStarts(unsigned pick) const
{
    if (farthest_ < 0) return {};
    // The tail holds at least one entry once farthest_ is set, so the modulo never divides by
    // zero.
    const std::size_t at = farthestFrom_ + pick % (order_.size() - farthestFrom_);
    return Starts(index_.keys()[static_cast<std::size_t>(order_[at])]);
}

bool HintSpace::Explore(const CellGrid& grid, int marked, int maxStates)
{
    count_ = static_cast<int>(grid.cars.size());
    farthest_ = -1;
    farthestFrom_ = 0;
    index_.Clear();
    // Edges of arrangement s run from firstEdge_[s] up to firstEdge_[s + 1]; the leading 0 opens
    // the first list.
    firstEdge_.assign(1, 0);
    edges_.clear();
    distance_.clear();
    order_.clear();

    // Each car's squares at each of its positions, and the squares ahead of the marked car.
    std::array<std::array<std::uint64_t, kRow>, kMaxCars> masks{};
    std::array<int, kMaxCars> positions{};
    std::uint64_t key = 0;
    for (int i = 0; i < count_; ++i) {
        const auto& car = grid.cars[static_cast<std::size_t>(i)];
        const int along = (car.axis == Axis::X ? grid.width : grid.height) / kSquare;
        const int length = SquaresLong(car.cells), lane = car.lane / kSquare;
        // A 3-cell car covers 2 squares; on a side of 12 cells, 6 squares, it has 6 - 2 + 1 = 5
        // positions, 0 to 4.
        positions[static_cast<std::size_t>(i)] = along - length + 1;
        for (int p = 0; p < positions[static_cast<std::size_t>(i)]; ++p)
            for (int a = p; a < p + length; ++a)
                masks[static_cast<std::size_t>(i)][static_cast<std::size_t>(p)] |=
                    1ULL << (car.axis == Axis::X ? lane * kRow + a : a * kRow + lane);
        key |= static_cast<std::uint64_t>(car.start / kSquare) << (kBits * i);
    }
    const auto& markedCar = grid.cars[static_cast<std::size_t>(marked)];
    std::array<std::uint64_t, kRow> ahead{};
    // Only squares past the car's front end count, so it never blocks itself; at its last position
    // the mask is empty.
    for (int p = 0; p < positions[static_cast<std::size_t>(marked)]; ++p)
        for (int a = p + SquaresLong(markedCar.cells); a < grid.width / kSquare; ++a)
            ahead[static_cast<std::size_t>(p)] |= 1ULL << (markedCar.lane / kSquare * kRow + a);

    // Out from the start: the moves can be undone, so the graph is undirected.
    index_.Insert(key);
    std::array<int, kMaxCars> at{};
    for (std::size_t head = 0; head < index_.keys().size(); ++head) {
        key = index_.keys()[head];
        std::uint64_t taken = 0;
        for (int i = 0; i < count_; ++i) {
            at[static_cast<std::size_t>(i)] = static_cast<int>((key >> (kBits * i)) & 15u);
            taken |= masks[static_cast<std::size_t>(i)][static_cast<std::size_t>(at[static_cast<std::size_t>(i)])];
        }
        const bool free = (taken & ahead[static_cast<std::size_t>(at[static_cast<std::size_t>(marked)])]) == 0;
        distance_.push_back(free ? 0 : -1);
        if (free) order_.push_back(static_cast<int>(head));
        for (int i = 0; i < count_; ++i) {
            const auto& own = masks[static_cast<std::size_t>(i)];
            const int from = at[static_cast<std::size_t>(i)];
            const std::uint64_t others = taken & ~own[static_cast<std::size_t>(from)];
            const std::uint64_t without = key & ~(15ULL << (kBits * i));
            // Stops at the first blocked position, as a car cannot jump another. Each stop on the
            // way gets its own edge, so a slide of any length counts as one step.
            for (int p = from - 1; p >= 0 && !(own[static_cast<std::size_t>(p)] & others); --p) {
                edges_.push_back(index_.Insert(without | static_cast<std::uint64_t>(p) << (kBits * i)).first);
            }
            for (int p = from + 1; p < positions[static_cast<std::size_t>(i)] && !(own[static_cast<std::size_t>(p)] & others);
                 ++p) {
                edges_.push_back(index_.Insert(without | static_cast<std::uint64_t>(p) << (kBits * i)).first);
            }
        }
        firstEdge_.push_back(static_cast<int>(edges_.size()));
        if (index_.size() > maxStates) {
            order_.clear();
            return false;
        }
    }

    // Back from the free arrangements; order_ lists them by distance.
    for (std::size_t q = 0; q < order_.size(); ++q) {
        const auto s = static_cast<std::size_t>(order_[q]);
        for (int e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e) {
            const auto t = static_cast<std::size_t>(edges_[static_cast<std::size_t>(e)]);
            if (distance_[t] >= 0) continue;
            distance_[t] = distance_[s] + 1;
            order_.push_back(static_cast<int>(t));
        }
    }
    // With no free arrangement farthest_ stays -1. With even one, the undoable moves link every
    // arrangement to it, and all get a distance.
    if (order_.empty()) return true;
    farthest_ = distance_[static_cast<std::size_t>(order_.back())];
    // Distances 0, 0, 1, 2, 2 leave farthestFrom_ at 3, so the last two are the farthest.
    farthestFrom_ = order_.size();
    while (farthestFrom_ > 0 && distance_[static_cast<std::size_t>(order_[farthestFrom_ - 1])] == farthest_) --farthestFrom_;
    return true;
}

}  // namespace levels
