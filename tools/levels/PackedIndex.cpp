/*
 * Grows the hash table by reinserting the key list, whose order is the numbering, so numbers
 * survive.
 */
#include "tools/levels/PackedIndex.h"

#include <algorithm>

namespace levels {

void PackedIndex::Clear()
{
    keys_.clear();
    slots_.clear();
}

void PackedIndex::Grow()
{
    // Powers of two from 4096 up, as masking needs.
    slots_.assign(std::max<std::size_t>(1 << 12, slots_.size() * 2), Slot{kEmpty, 0});
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        std::size_t slot = Hash(keys_[i]) & mask;
        while (slots_[slot].key != kEmpty) slot = (slot + 1) & mask;
        slots_[slot] = {keys_[i], static_cast<int>(i)};
    }
}

}  // namespace levels
