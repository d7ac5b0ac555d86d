#include "tools/levels/HintSpace.h"

#include <algorithm>
#include <array>
#include <bit>

#include "tools/levels/Units.h"

namespace levels {
namespace {

constexpr int kBits = 4;

std::uint64_t Pack(const int* starts, int count)
{
    std::uint64_t key = 0;
    for (int i = 0; i < count; ++i) key |= static_cast<std::uint64_t>(starts[i] / 2) << (kBits * i);
    return key;
}

void Unpack(std::uint64_t key, const std::vector<int>& parity, int* starts)
{
    for (std::size_t i = 0; i < parity.size(); ++i)
        starts[i] = static_cast<int>((key >> (kBits * i)) & ((1u << kBits) - 1)) * 2 + parity[i];
}

// Packed arrangements to their index in the order met.
class PackedIndex {
public:
    PackedIndex() : keys_(1 << 14, kEmpty), values_(1 << 14) {}

    // The arrangement's index, and whether it is new (then it gets `next`).
    std::pair<int, bool> Insert(std::uint64_t key, int next)
    {
        if (static_cast<std::size_t>(next + 1) * 2 > keys_.size()) Grow();
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
            if (keys_[slot] == key) return {values_[slot], false};
            if (keys_[slot] == kEmpty) {
                keys_[slot] = key;
                values_[slot] = next;
                return {next, true};
            }
        }
    }

private:
    static constexpr std::uint64_t kEmpty = ~0ULL;

    static std::size_t Hash(std::uint64_t key)
    {
        key ^= key >> 31;
        key *= 0x9e3779b97f4a7c15ULL;
        key ^= key >> 29;
        return static_cast<std::size_t>(key);
    }

    void Grow()
    {
        std::vector<std::uint64_t> oldKeys(keys_.size() * 2, kEmpty);
        std::vector<int> oldValues(values_.size() * 2);
        oldKeys.swap(keys_);
        oldValues.swap(values_);
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i] == kEmpty) continue;
            std::size_t slot = Hash(oldKeys[i]) & mask;
            while (keys_[slot] != kEmpty) slot = (slot + 1) & mask;
            keys_[slot] = oldKeys[i];
            values_[slot] = oldValues[i];
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<int> values_;
};

// The taken cells by row and by column, built from masks worked out once per car and position.
class Lines {
public:
    Lines(const CellGrid& grid) : grid_(grid)
    {
        for (const auto& car : grid.cars) {
            const int along = car.axis == Axis::X ? grid.width : grid.height;
            std::vector<unsigned> masks;
            for (int start = 0; start + car.cells <= along; ++start) masks.push_back(((1u << car.cells) - 1u) << start);
            alongMasks_.push_back(std::move(masks));
        }
    }

    void Build(const int* starts)
    {
        rows_.fill(0);
        cols_.fill(0);
        for (std::size_t i = 0; i < grid_.cars.size(); ++i) {
            const auto& car = grid_.cars[i];
            const unsigned along = alongMasks_[i][static_cast<std::size_t>(starts[i])];
            const unsigned cross = 3u << car.lane;
            auto& own = car.axis == Axis::X ? rows_ : cols_;
            auto& other = car.axis == Axis::X ? cols_ : rows_;
            own[static_cast<std::size_t>(car.lane)] |= along;
            own[static_cast<std::size_t>(car.lane + 1)] |= along;
            for (int a = starts[i]; a < starts[i] + car.cells; ++a) other[static_cast<std::size_t>(a)] |= cross;
        }
    }

    int Run(const CellCar& car, int start, int sign) const
    {
        const auto& lines = car.axis == Axis::X ? rows_ : cols_;
        const unsigned taken = lines[static_cast<std::size_t>(car.lane)] | lines[static_cast<std::size_t>(car.lane + 1)];
        if (sign > 0) {
            const int limit = car.axis == Axis::X ? grid_.width : grid_.height;
            const int front = start + car.cells;
            return std::countr_zero((taken >> front) | (1u << (limit - front)));
        }
        const unsigned behind = taken & ((1u << start) - 1u);
        return behind == 0 ? start : start - std::bit_width(behind);
    }

private:
    const CellGrid& grid_;
    std::vector<std::vector<unsigned>> alongMasks_;
    std::array<unsigned, LineMasks::kMaxCells> rows_{}, cols_{};
};

}  // namespace

int HintSpace::Farthest(std::vector<int>& starts, unsigned pick) const
{
    const auto at = std::max_element(distance.begin(), distance.end());
    if (at == distance.end() || *at < 0) return -1;
    std::vector<std::size_t> farthest;
    for (std::size_t i = 0; i < distance.size(); ++i)
        if (distance[i] == *at) farthest.push_back(i);
    starts.resize(parity.size());
    Unpack(states[farthest[pick % farthest.size()]], parity, starts.data());
    return *at;
}

HintSpace ExploreHintSpace(const CellGrid& grid, int marked, int maxStates)
{
    const int count = static_cast<int>(grid.cars.size());
    HintSpace space;
    std::vector<int> current(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        current[static_cast<std::size_t>(i)] = grid.cars[static_cast<std::size_t>(i)].start;
        space.parity.push_back(current[static_cast<std::size_t>(i)] % 2);
    }
    Lines lines(grid);
    PackedIndex index;
    index.Insert(Pack(current.data(), count), 0);
    space.states.push_back(Pack(current.data(), count));

    // Neighbours in one flat list: the moves can be undone, so the graph is undirected.
    std::vector<int> firstEdge{0}, edges;
    std::vector<char> free;
    const auto& markedCar = grid.cars[static_cast<std::size_t>(marked)];
    for (std::size_t head = 0; head < space.states.size(); ++head) {
        Unpack(space.states[head], space.parity, current.data());
        lines.Build(current.data());
        const int markedStart = current[static_cast<std::size_t>(marked)];
        free.push_back(lines.Run(markedCar, markedStart, 1) == grid.width - markedStart - markedCar.cells);
        const std::uint64_t key = space.states[head];
        for (int i = 0; i < count; ++i) {
            const auto& car = grid.cars[static_cast<std::size_t>(i)];
            const int start = current[static_cast<std::size_t>(i)];
            const std::uint64_t without = key & ~((static_cast<std::uint64_t>(1u << kBits) - 1) << (kBits * i));
            for (int sign : {-1, 1}) {
                const int steps = lines.Run(car, start, sign) / 2;
                for (int k = 1; k <= steps; ++k) {
                    const std::uint64_t next = without | static_cast<std::uint64_t>((start + sign * 2 * k) / 2) << (kBits * i);
                    const auto [target, isNew] = index.Insert(next, static_cast<int>(space.states.size()));
                    if (isNew) space.states.push_back(next);
                    edges.push_back(target);
                }
            }
        }
        firstEdge.push_back(static_cast<int>(edges.size()));
        if (static_cast<int>(space.states.size()) > maxStates) {
            space.complete = false;
            break;
        }
    }
    const int explored = static_cast<int>(free.size());
    space.distance.assign(static_cast<std::size_t>(explored), -1);
    std::vector<int> queue;
    for (int s = 0; s < explored; ++s)
        if (free[static_cast<std::size_t>(s)]) {
            space.distance[static_cast<std::size_t>(s)] = 0;
            queue.push_back(s);
        }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int s = queue[q];
        for (int e = firstEdge[static_cast<std::size_t>(s)]; e < firstEdge[static_cast<std::size_t>(s) + 1]; ++e) {
            const int t = edges[static_cast<std::size_t>(e)];
            if (t >= explored || space.distance[static_cast<std::size_t>(t)] >= 0) continue;
            space.distance[static_cast<std::size_t>(t)] = space.distance[static_cast<std::size_t>(s)] + 1;
            queue.push_back(t);
        }
    }
    space.states.resize(static_cast<std::size_t>(explored));
    return space;
}

}  // namespace levels
