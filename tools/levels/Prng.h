#pragma once
// The generator's own random numbers, from the engine's xoshiro256**. Each level file draws from a
// stream of its own, made from the seed, the mode and the file number, so any one file can be made
// again without making the others.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Xoshiro256.h"

namespace levels {

class Prng {
public:
    Prng(std::uint64_t seed, std::uint64_t stream, std::uint64_t number);

    std::uint64_t Next() { return generator_.Next(); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) { return generator_.Range(minInclusive, maxExclusive); }
    // True with probability numerator / denominator.
    bool Chance(int numerator, int denominator) { return Range(0, denominator) < numerator; }
    // The items in a random order (Fisher-Yates, from the back).
    template <class T>
    void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(Range(0, static_cast<int>(i)))]);
    }

private:
    engine::Xoshiro256 generator_;
};

}  // namespace levels
