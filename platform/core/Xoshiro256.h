#pragma once
// xoshiro256** seeded through splitmix64: small, fast and the same on every platform and library.
// A plain value: the game's one random source holds one, and the level generator one per file.
#include <array>
#include <cstdint>

namespace engine {

// One step of splitmix64: advances `state` and returns the next mixed value.
std::uint64_t SplitMix64(std::uint64_t& state);

class Xoshiro256 {
public:
    // The four words of state are the next four splitmix64 values after `seed`.
    explicit Xoshiro256(std::uint64_t seed = 0);

    std::uint64_t Next();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

private:
    std::array<std::uint64_t, 4> s_{};
};

}  // namespace engine
