#include "tools/levels/Prng.h"

namespace levels {
namespace {

// The stream's seed: the seed stirred with the mode, then with the file number.
std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream, std::uint64_t number)
{
    std::uint64_t state = seed;
    state = engine::SplitMix64(state) ^ (stream * 0xd1b54a32d192ed03ULL);
    state = engine::SplitMix64(state) ^ (number * 0x8cb92ba72f3d8dd7ULL);
    return state;
}

}  // namespace

Prng::Prng(std::uint64_t seed, std::uint64_t stream, std::uint64_t number) : generator_(StreamSeed(seed, stream, number)) {}

}  // namespace levels
