/*
 * Repeatable random numbers: the constructor stretches one 64-bit seed into four state words, Next
 * steps them, and Range reduces a draw to an interval.
 */
#include "platform/core/Xoshiro256.h"

#include <climits>

namespace engine {
namespace {

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

std::uint64_t SplitMix64(std::uint64_t& state)
{
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Xoshiro256::Xoshiro256(std::uint64_t seed)
{
    for (auto& word : s_) word = SplitMix64(seed);
}

std::uint64_t Xoshiro256::Next()
{
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Xoshiro256::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening to 64 bits before subtracting avoids overflow: INT_MIN to INT_MAX gives a span of
    // 4294967295, which an int cannot hold.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws past the last whole multiple of the span are thrown away, so every value is as likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit is 18446744073709551610, so the six draws from there up to
    // UINT64_MAX are drawn again.
    std::uint64_t bits = Next();
    while (bits >= limit) bits = Next();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

}  // namespace engine
