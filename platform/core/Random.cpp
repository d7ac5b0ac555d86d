/*
 * Serves all draws from one shared generator, so callers affect each other's sequence.
 */
#include "platform/core/Random.h"

#include "platform/core/Xoshiro256.h"

namespace engine {
namespace {

Xoshiro256& Gen()
{
    // Until Seed is called, draws follow the sequence of seed 0.
    static Xoshiro256 generator(0);
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Gen() = Xoshiro256(seed); }

std::uint64_t Random::NextBits() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive) { return Gen().Range(minInclusive, maxExclusive); }

// Takes the top 24 bits, which a float holds exactly; dividing by 2^24 - 1 lets 1 come out.
float Random::Value() { return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1ULL << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

}  // namespace engine
