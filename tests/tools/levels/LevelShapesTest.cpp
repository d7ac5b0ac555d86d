// The plan the generator follows: what the shapes ask of each stretch, with room to spare over the
// targets, and a few boards made to their shapes.
#include <gtest/gtest.h>

#include "tools/levels/CurveTargets.h"
#include "tools/levels/LevelSet.h"
#include "tools/levels/LevelShapes.h"
#include "tools/levels/RegularGenerator.h"

namespace levels::test {
namespace {

TEST(LevelShapes, ThePlanClimbsPastEveryTarget)
{
    for (int level = 1; level <= kQuietLevels; ++level) EXPECT_TRUE(LevelShapeFor(level).jams.empty()) << level;
    for (const Stretch& stretch : kStretches) {
        SCOPED_TRACE(stretch.first);
        double levels = 0, bosses = 0;
        int traps = 0, bossCount = 0;
        for (int level = stretch.first; level <= stretch.last; ++level) {
            const LevelShape shape = LevelShapeFor(level);
            levels += shape.shifts();
            traps += shape.trap() ? 1 : 0;
            if (IsSpikeLevel(level)) {
                EXPECT_GE(shape.shifts(), kSpikeShuffles) << level;
            }
            EXPECT_LE(shape.width, 20);
            EXPECT_LE(shape.height, 20);
        }
        for (int boss = std::max(2, stretch.first); boss <= std::min(kBossFiles - 1, stretch.last); ++boss, ++bossCount)
            bosses += BossShapeFor(boss).shifts();
        const int count = stretch.last - stretch.first + 1;
        // A margin over the targets: the lots made to a shape may come out above it, never below.
        EXPECT_GE(levels / count, stretch.shuffles + 0.4);
        EXPECT_GE(bosses / bossCount, levels / count);
        if (stretch.first >= kTrapsFrom) {
            EXPECT_GE(traps * 10, count * 6);
        }
    }
}

TEST(LevelShapes, BoardsComeOutAsTheirShapesPlan)
{
    // A quiet level, one with a trap, and a boss challenge with a double queue.
    const struct {
        Mode mode;
        int number;
    } cases[] = {{Mode::Level, 5}, {Mode::Level, 60}, {Mode::BossChallenge, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const LevelShape shape = c.mode == Mode::Level ? LevelShapeFor(c.number) : BossShapeFor(c.number);
        const RegularResult made =
            c.mode == Mode::Level ? GenerateLevel(kDefaultSeed, c.number) : GenerateBoss(kDefaultSeed, c.number);
        if (shape.jams.empty()) EXPECT_EQ(made.shifts, 0);
        else EXPECT_GE(made.shifts, shape.shifts());
        EXPECT_EQ(made.trap, shape.trap());
        EXPECT_EQ(made.level.ChallengeTimeMultiplier, MovesBase(made.fewest, shape));
        EXPECT_EQ(static_cast<int>(made.level.CarData.size()), made.fewest - made.shifts);
    }
}

}  // namespace
}  // namespace levels::test
