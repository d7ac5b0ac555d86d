#pragma once
// Arrangements packed into 64 bits, numbered in the order a search meets them. Open addressing
// over a flat table: the searches insert millions of keys, and most sweeps stay small, so the
// table starts small enough to stay in cache and doubles. Cleared, it keeps its buffers for the
// next search.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace levels {

class PackedIndex {
public:
    // All bits set marks an empty slot, so no key may be ~0.
    static constexpr std::uint64_t kEmpty = ~0ULL;

    // The key's number, and whether it is new (then it is the next number). Here, so the searches'
    // inner loops can inline it.
    std::pair<int, bool> Insert(std::uint64_t key)
    {
        if ((keys_.size() + 1) * 2 > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
            Slot& at = slots_[slot];
            if (at.key == key) return {at.index, false};
            if (at.key == kEmpty) {
                at = {key, static_cast<int>(keys_.size())};
                keys_.push_back(key);
                return {at.index, true};
            }
        }
    }
    void Clear();

    int size() const { return static_cast<int>(keys_.size()); }
    // The keys by number.
    const std::vector<std::uint64_t>& keys() const { return keys_; }

private:
    struct Slot {
        std::uint64_t key;
        int index;
    };

    static std::size_t Hash(std::uint64_t key)
    {
        key ^= key >> 31;
        key *= 0x9e3779b97f4a7c15ULL;
        key ^= key >> 29;
        return static_cast<std::size_t>(key);
    }
    void Grow();

    std::vector<std::uint64_t> keys_;
    std::vector<Slot> slots_;
};

}  // namespace levels
