/*
 * Gives each distinct row a dense index in order of insertion. Slots hold only those indices, so
 * growing the index neither moves nor renumbers a row. Find and Insert probe linearly from the
 * hash and stop at the first empty slot, which is there because at least half the slots stay
 * empty.
 */
#include "tools/levels/StateTable.h"

#include <cstring>

namespace levels {

// The slot count must stay a power of two, since the probes wrap with a mask.
StateTable::StateTable(int width) : width_(width), slots_(1024, -1) {}

std::uint64_t StateTable::Hash(const Cell* row) const
{
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(width_);
    for (int i = 0; i < width_; ++i) {
        // Through 16 unsigned bits, so that a negative cell does not spread its sign: -1 enters as
        // 65535.
        h ^= static_cast<std::uint16_t>(row[i]);
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    return h;
}

bool StateTable::Equal(int index, const Cell* row) const
{
    return std::memcmp(Row(index), row, sizeof(Cell) * static_cast<std::size_t>(width_)) == 0;
}

int StateTable::Find(const Cell* row) const
{
    const std::uint64_t h = Hash(row);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
        const int index = slots_[slot];
        if (index < 0) return -1;
        if (hashes_[static_cast<std::size_t>(index)] == h && Equal(index, row)) return index;
    }
}

std::pair<int, bool> StateTable::Insert(const Cell* row)
{
    // Before the slot is chosen, because growing changes the mask. With 1024 slots and 512 rows,
    // 513 * 2 exceeds 1024 and the index doubles.
    if (static_cast<std::size_t>(count_ + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t h = Hash(row);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = h & mask;
    for (;; slot = (slot + 1) & mask) {
        const int index = slots_[slot];
        if (index < 0) break;
        if (hashes_[static_cast<std::size_t>(index)] == h && Equal(index, row)) return {index, false};
    }
    slots_[slot] = count_;
    rows_.insert(rows_.end(), row, row + width_);
    hashes_.push_back(h);
    return {count_++, true};
}

void StateTable::Grow()
{
    std::vector<std::int32_t> bigger(slots_.size() * 2, -1);
    const std::size_t mask = bigger.size() - 1;
    for (int index = 0; index < count_; ++index) {
        // The kept hashes spare a rehash, and stored rows are distinct, so no comparison is
        // needed.
        std::size_t slot = hashes_[static_cast<std::size_t>(index)] & mask;
        while (bigger[slot] >= 0) slot = (slot + 1) & mask;
        bigger[slot] = index;
    }
    slots_ = std::move(bigger);
}

}  // namespace levels
