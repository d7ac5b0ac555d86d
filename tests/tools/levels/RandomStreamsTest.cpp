// The game's seeded runs and the committed level files rest on these exact numbers: the one
// generator behind engine::Random and the level streams must keep drawing them.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "tools/levels/Prng.h"

namespace levels::test {
namespace {

// Each row is one run of draws in a fixed order: three raw values, two ranges, then a float.
// Changing the order or adding a draw in between changes what the later ones should be.
TEST(RandomStreams, TheGamesSeededSourceDrawsItsNumbers)
{
    const struct {
        std::uint64_t seed;
        std::uint64_t bits[3];
        int percent, small;
        float value;
    } cases[] = {
        {0, {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL}, 32, 2, 0.999748468f},
        {1, {0xb3f2af6d0fc710c5ULL, 0x853b559647364ceaULL, 0x92f89756082a4514ULL}, 83, -4, 0.143572047f},
        {1635, {0x75d81d4c8c10aa54ULL, 0x545e822b54257627ULL, 0x090fd6c4012a4727ULL}, 48, 3, 0.191145435f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        // The source is shared by the whole program, so each row seeds it again and doesn't depend
        // on what was drawn before.
        engine::Random::Seed(c.seed);
        for (std::uint64_t bits : c.bits) EXPECT_EQ(engine::Random::NextBits(), bits);
        EXPECT_EQ(engine::Random::Range(0, 100), c.percent);
        EXPECT_EQ(engine::Random::Range(-5, 5), c.small);
        EXPECT_FLOAT_EQ(engine::Random::Value(), c.value);
    }
}

// Three numbers together choose a stream. The ranges continue from where the three Next calls left
// it, so their expected values hold only in this order.
TEST(RandomStreams, EachLevelFileDrawsFromItsOwnStream)
{
    Prng level(1635, 1, 64);
    EXPECT_EQ(level.Next(), 0xbf64bf1597f33a08ULL);
    EXPECT_EQ(level.Next(), 0x799d4b45cab6976eULL);
    EXPECT_EQ(level.Next(), 0xf231b6dbce88b8f0ULL);
    EXPECT_EQ(level.Range(0, 100), 93);
    EXPECT_EQ(level.Range(3, 9), 4);
    Prng shape(0x5a17e5ULL, 2, 7);
    EXPECT_EQ(shape.Next(), 0xdbc61816ead679cbULL);
    EXPECT_EQ(shape.Next(), 0xe9b404fb96e284f5ULL);
    EXPECT_EQ(shape.Next(), 0xa9b3a5f92d5207c4ULL);
    // A range whose two ends are equal gives back that value.
    EXPECT_EQ(level.Range(7, 7), 7);
}

}  // namespace
}  // namespace levels::test
