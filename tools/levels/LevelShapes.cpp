#include "tools/levels/LevelShapes.h"

#include <algorithm>

#include "tools/levels/Prng.h"

namespace levels {
namespace {

constexpr std::uint64_t kShapeSeed = 0x5a17e5ULL;
constexpr std::uint64_t kLevelShapes = 1;
constexpr std::uint64_t kBossShapes = 2;
constexpr int kSpikeShifts = 6;
constexpr int kMostShifts = 5;  // off the spikes
constexpr int kWidest = 18, kTallest = 20;

int Clamp(int value, int low, int high) { return std::max(low, std::min(high, value)); }

struct Size {
    int width = 0, height = 0;
};

bool Fits(const Jam& jam, Size lot)
{
    return (jam.width <= lot.width && jam.height <= lot.height) || (jam.height <= lot.width && jam.width <= lot.height);
}

// Jams that share a lot need room beside each other, and the cars around them room to stand.
bool Fits(const std::vector<Jam>& jams, Size lot)
{
    int area = 0;
    for (const Jam& jam : jams) {
        if (!Fits(jam, lot)) return false;
        area += jam.width * jam.height;
    }
    return jams.size() < 2 || area * 10 <= lot.width * lot.height * 7;
}

// The shuffles a regular level is planned to need: its stretch's share, rising through the stretch,
// rounded up or down at random so the mean follows it.
int PlannedShifts(int level, Prng& random)
{
    if (level <= 10) return 0;
    if (IsSpikeLevel(level)) return kSpikeShifts;
    const auto rise = [&](double from, double to, int first, int last) {
        return from + (to - from) * (level - first) / (last - first);
    };
    const double base = level <= 100          ? rise(0.4, 1.5, 11, 100)
                        : level <= 200        ? rise(1.8, 2.6, 101, 200)
                        : level < kReplayFrom ? rise(2.8, 3.4, 201, kReplayFrom - 1)
                                              : rise(3.6, 4.5, kReplayFrom, kLevelFiles - 1);
    const int whole = static_cast<int>(base);
    int shifts = whole + (random.Range(0, 100) < static_cast<int>((base - whole) * 100) ? 1 : 0);
    if (level % 10 == 0) ++shifts;
    if (level % 10 == 1) --shifts;
    return Clamp(shifts, 0, kMostShifts);
}

// A queue's row: cars of three cells, now and then one of four.
std::vector<int> Row(Prng& random, int cars)
{
    std::vector<int> row;
    for (int i = 0; i < cars; ++i) row.push_back(random.Chance(1, 4) ? 4 : 3);
    return row;
}

// Ways to make `shifts` shuffles out of jams, the trap in the first jam when asked.
std::vector<std::vector<Jam>> JamChoices(Prng& random, int shifts, bool trap)
{
    const auto knot = [&] { return KnotJam(random.Range(3, 6)); };
    const auto queue = [&](int cars, bool withTrap) { return QueueJam(Row(random, cars), withTrap); };
    const auto twice = [&](int cars, int column, bool withTrap) { return DoubleQueueJam(Row(random, cars), column, withTrap); };
    switch (shifts) {
    case 1: return {{knot()}, {queue(1, trap)}};
    case 2: return {{queue(2, trap)}, {queue(1, trap), knot()}, {queue(1, trap), queue(1, false)}};
    case 3: return {{queue(3, trap)}, {twice(2, 1, trap)}, {queue(2, trap), knot()}};
    case 4: return {{twice(2, 2, trap)}, {twice(3, 1, trap)}, {queue(4, trap)}, {queue(2, trap), queue(2, false)}};
    case 5: return {{twice(2, 3, trap)}, {twice(3, 2, trap)}, {twice(2, 2, trap), knot()}};
    case 6: return {{twice(3, 3, trap)}, {twice(3, 2, trap), queue(1, false)}};
    default: return {{}};
    }
}

// The jams and a lot that holds them: a size of the stretch when one fits, else the smallest
// larger one. Rows are drawn again a few times when longer cars make the jams too big, and a trap
// that finds no room is left out.
void PlanJams(Prng& random, LevelShape& shape, int shifts, bool trap, Size least, Size most)
{
    Size lot{least.width + 2 * random.Range(0, (most.width - least.width) / 2 + 1),
             least.height + 2 * random.Range(0, (most.height - least.height) / 2 + 1)};
    lot.width = std::min(lot.width, lot.height);
    shape.width = lot.width;
    shape.height = lot.height;
    constexpr int kDraws = 8;
    for (int draw = 0; draw < kDraws; ++draw) {
        auto choices = JamChoices(random, shifts, trap && draw < kDraws / 2);
        random.Shuffle(choices);
        for (Size larger = lot; larger.width <= kWidest; larger.width += 2)
            for (larger.height = std::max(lot.height, larger.width); larger.height <= kTallest; larger.height += 2)
                for (const auto& jams : choices)
                    if (Fits(jams, larger)) {
                        shape.jams = jams;
                        shape.width = larger.width;
                        shape.height = larger.height;
                        return;
                    }
    }
}

// The lot sizes of a stretch, smallest and largest.
std::pair<Size, Size> LotRange(int level)
{
    if (level <= 10) return {{8, 10}, {10, 12}};
    if (level <= 50) return {{10, 12}, {12, 14}};
    if (level <= 100) return {{10, 12}, {14, 16}};
    if (level <= 200) return {{12, 14}, {14, 18}};
    if (level <= 300) return {{12, 14}, {16, 18}};
    return {{12, 16}, {16, 20}};
}

int MeanCells(const LevelShape& shape) { return 2 * (300 + shape.longPercent + 2 * shape.truckPercent) / 100; }

// Whether a level asks its jams for a trap: never early on, now and then from level 60, mostly
// from 90.
bool WantsTrap(Prng& random, int level) { return level >= 90 ? random.Chance(4, 5) : level >= 60 && random.Chance(2, 5); }

}  // namespace

int LevelShape::shifts() const
{
    int sum = 0;
    for (const Jam& jam : jams) sum += jam.shifts;
    return sum;
}

bool LevelShape::trap() const
{
    return std::any_of(jams.begin(), jams.end(), [](const Jam& jam) { return jam.trap.has_value(); });
}

bool IsGiantBoss(int boss) { return boss % 5 == 0; }

bool IsSpikeLevel(int level) { return level >= 50 && level % 25 == 0; }

LevelShape LevelShapeFor(int level)
{
    Prng random(kShapeSeed, kLevelShapes, static_cast<std::uint64_t>(level));
    LevelShape shape;
    const int l = level;
    const bool replay = l >= kReplayFrom;
    shape.longPercent = l < 3 ? 0 : l < 15 ? 20 : 30;
    shape.truckPercent = l < 15 ? 0 : l < 40 ? 10 : 15;

    const int shifts = PlannedShifts(l, random);
    const bool trap = shifts > 0 && WantsTrap(random, l);
    const auto [least, most] = LotRange(l);
    if (IsSpikeLevel(l)) PlanJams(random, shape, shifts, trap, {kWidest, kTallest}, {kWidest, kTallest});
    else PlanJams(random, shape, shifts, trap, least, most);

    // How full the lot gets rises from a little over half to about four fifths.
    const int fill = replay ? 70 + random.Range(0, 12) : Clamp(52 + l * 26 / kReplayFrom, 52, 78);
    shape.cars = Clamp(shape.width * shape.height * fill / 100 / MeanCells(shape), 4, 44);
    if (l < 12) shape.cars = Clamp(4 + l / 2, 4, 9);
    shape.borderWalls = l < 8 ? 0 : l < 30 ? random.Range(1, 4) : random.Range(0, replay ? 9 : 7);
    shape.obstacles = l < 20 ? 0 : l < 60 ? random.Range(0, 3) : random.Range(0, replay ? 7 : 5);
    shape.walkways = l < 30 ? 0 : l < 90 ? (l % 3 == 0 ? 1 : 0) : (l % 2 == 0 ? 1 + (replay && l % 6 == 0 ? 1 : 0) : 0);
    // The move limit's margin narrows as the levels go on.
    shape.slackPercent = l < kFirstLimitedLevel ? 50
                         : replay               ? Clamp(12 - (l - kReplayFrom) / 30, 0, 12)
                                                : 40 - (l - kFirstLimitedLevel) * 28 / (kReplayFrom - kFirstLimitedLevel);
    // Fewer cars free at the start as the levels go on.
    shape.tightenRounds = l < 10 ? 0 : l < 50 ? 1 : replay ? 4 : 2;
    // Every tenth level is a little fuller, the one after it a breather.
    if (l >= 10 && l % 10 == 0) shape.cars += 2;
    if (l >= 10 && l % 10 == 1) shape.cars = std::max(4, shape.cars - 4);
    return shape;
}

LevelShape BossShapeFor(int boss)
{
    // Boss challenge n is played after about 3n regular levels (the first one played is number 2).
    const int order = boss >= 2 ? boss : boss + kBossFiles;
    const int like = std::min(kLevelFiles - 1, 3 * order + 10);
    LevelShape shape = LevelShapeFor(like);
    Prng random(kShapeSeed, kBossShapes, static_cast<std::uint64_t>(boss));
    const auto [least, most] = LotRange(like);
    int shifts = std::min(kMostShifts, PlannedShifts(like, random) + 1);
    shape.slackPercent = Clamp(25 - order / 8, 5, 25);
    Size bossLeast = least, bossMost = most;
    if (IsGiantBoss(boss)) {
        // Giant: a big lot full of cars, against the clock.
        bossLeast = {std::min(kWidest - 2, least.width + 2), std::min(kTallest, least.height + 2)};
        bossMost = {std::min(kWidest - 2, most.width + 2), kTallest};
        shifts = std::max(1, shifts - 1);
        shape.timed = true;
        shape.slackPercent = 10;
    }
    PlanJams(random, shape, shifts, shifts > 0 && WantsTrap(random, like), bossLeast, bossMost);
    const int fill = IsGiantBoss(boss) ? 72 : 70 + random.Range(0, 10);
    shape.cars = Clamp(shape.width * shape.height * fill / 100 / MeanCells(shape), 8, 44);
    return shape;
}

}  // namespace levels
