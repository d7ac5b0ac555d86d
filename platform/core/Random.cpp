#include "platform/core/Random.h"

namespace engine {
namespace {

// xoshiro256** seeded by splitmix64: small, fast and the same on every platform and library.
struct Generator {
    std::uint64_t s[4]{};

    void Seed(std::uint64_t seed)
    {
        for (auto& word : s) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen()
{
    static Generator g = [] {
        Generator fresh;
        fresh.Seed(0);
        return fresh;
    }();
    return g;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().Seed(seed); }

std::uint64_t Random::NextBits() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do bits = Gen().Next();
    while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::Value() { return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1ULL << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

}  // namespace engine
