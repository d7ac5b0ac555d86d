// The curve's targets on made-up measures: a set that meets every target, and the same set with
// one thing broken, which misses exactly that target.
#include <gtest/gtest.h>

#include <functional>

#include "tools/levels/CurveTargets.h"
#include "tools/levels/LevelShapes.h"

namespace levels::test {
namespace {

// Every measure is computed from mode and number alone, so two sets made this way are equal and a
// test can break one value knowing the rest still meet the targets.
LevelMeasures Made(Mode mode, int number)
{
    LevelMeasures m;
    m.mode = mode;
    m.number = number;
    m.order = PlayOrder(mode, number);
    m.solved = true;
    // A boss challenge takes its difficulty from three times its place in play order, capped at
    // the last level. The one played 70th counts as level 210: 3 shuffles, plus 1 for being a
    // boss.
    const int order = mode == Mode::BossChallenge ? std::min(kLevelFiles - 1, 3 * m.order) : m.order;
    // The spike test has to come before the ranges, or a spike level would get only the shuffles
    // of its stretch.
    m.shuffles = order <= kQuietLevels ? 0 : IsSpikeLevel(order) ? 6 : order <= 100 ? 1 : order <= 200 ? 2 : order <= 300 ? 3 : 4;
    if (mode == Mode::BossChallenge) m.shuffles += 1;
    m.traps = order >= 90 ? 1 : 0;
    m.cars = 20;
    // One move per car plus the shuffles: 20 cars and 3 shuffles give 23, and integer division
    // makes the limit 23 + 2 = 25.
    m.fewest = m.cars + m.shuffles;
    m.movesBase = m.fewest;
    m.moveLimit = m.movesBase + m.movesBase / 10;
    // Width repeats every 3 numbers and height every 4, so 12 numbers in a row give 12 different
    // lot shapes.
    m.width = 10 + 2 * (number % 3);
    m.height = 14 + 2 * (number % 4);
    m.walkways = number % 3 == 0 ? 1 : 0;
    m.wallPrint = std::string(ModeName(mode)) + std::to_string(number);
    m.boardPrint = "board " + m.wallPrint;
    return m;
}

std::vector<LevelMeasures> MadeSet()
{
    std::vector<LevelMeasures> set;
    for (int n = 0; n < kLevelFiles; ++n) set.push_back(Made(Mode::Level, n));
    for (int n = 0; n < kBossFiles; ++n) set.push_back(Made(Mode::BossChallenge, n));
    return set;
}

// Works only because MadeSet adds the levels first and in number order, which makes the index the
// level number.
LevelMeasures& Level(std::vector<LevelMeasures>& set, int number) { return set[static_cast<std::size_t>(number)]; }

std::vector<std::string> Missed(const std::vector<LevelMeasures>& set)
{
    std::vector<std::string> missed;
    for (const auto& target : CurveTargets(set))
        if (!target.met) missed.push_back(target.what);
    return missed;
}

TEST(CurveTargets, AClimbingSetMeetsEveryTarget) { EXPECT_EQ(Missed(MadeSet()), std::vector<std::string>{}); }

TEST(CurveTargets, EachShortfallMissesItsOwnTarget)
{
    const struct {
        const char* what;
        std::function<void(std::vector<LevelMeasures>&)> breakIt;
    } cases[] = {
        {"levels 1-10: shuffles, teaching the rules", [](auto& set) { Level(set, 7).shuffles = 1; }},
        {"levels 101-200: mean shuffles",
         [](auto& set) {
             // Spikes keep their 6 so that the target for every 25th level is still met. The mean
             // falls to (96 x 1 + 4 x 6) / 100 = 1.2.
             for (int n = 101; n <= 200; ++n) Level(set, n).shuffles = IsSpikeLevel(n) ? 6 : 1;
         }},
        {"every 25th level from 50 on: shuffles", [](auto& set) { Level(set, 375).shuffles = 5; }},
        {"boss challenges 301-end in play order: mean shuffles",
         [](auto& set) {
             // Chosen by play order and not by index, since boss files 0 and 1 are played last.
             for (auto& m : set)
                 if (m.mode == Mode::BossChallenge && m.order >= 301) m.shuffles = 3;
         }},
        {"levels 100-end: boards with a first swipe that raises the fewest moves left",
         [](auto& set) {
             // Levels 400 to 574 keep their traps, so 175 of 475 boards still have one and the
             // target is missed all the same.
             for (int n = 100; n < 400; ++n) Level(set, n).traps = 0;
         }},
        {"boards with a move or time limit: ChallengeTimeMultiplier at or above the fewest moves",
         [](auto& set) { Level(set, 80).movesBase = Level(set, 80).fewest - 1; }},
        {"levels 201-300: lot shapes",
         [](auto& set) {
             for (int n = 201; n <= 300; ++n) Level(set, n).width = 12, Level(set, n).height = 16;
         }},
        {"levels 1-100: wall layouts of their own, up to mirroring",
         [](auto& set) {
             // Twenty levels now share one print, which leaves at most 81 different ones among the
             // 100.
             for (int n = 1; n <= 20; ++n) Level(set, n).wallPrint = "";
         }},
        {"levels 301-574: boards with pedestrian paths",
         [](auto& set) {
             for (int n = 301; n < kLevelFiles; ++n) Level(set, n).walkways = 0;
         }},
        {"levels and boss challenges: boards alike up to mirroring",
         [](auto& set) { set.back().boardPrint = Level(set, 3).boardPrint; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = MadeSet();
        c.breakIt(set);
        // Comparing the whole list also catches a change that makes a second target miss.
        EXPECT_EQ(Missed(set), std::vector<std::string>{c.what});
    }
}

}  // namespace
}  // namespace levels::test
