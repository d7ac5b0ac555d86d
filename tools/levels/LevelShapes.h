#pragma once
// What each regular level and boss challenge is made of: the lot's size, how many cars of which
// lengths, walls, pedestrians, the jams that make it need shuffles, and the margin of its move or
// time limit. Shapes are drawn from a stream of their own per file, apart from the generator's
// seed, so the curve stays put when the boards are made again.
//
// The shuffles climb along the chain: none on the first ten levels, which teach the rules, then
// more from stretch to stretch of a hundred levels, every tenth level a little harder and the one
// after it a breather, and every 25th level from 50 on a spike. A boss challenge is made like the
// regular level a player has about reached by then, with a shuffle more.
#include <vector>

#include "tools/levels/Jams.h"

namespace levels {

inline constexpr int kLevelFiles = 575;
inline constexpr int kBossFiles = 530;
// Levels from here on limit the moves; the replayed levels start at kReplayFrom.
inline constexpr int kFirstLimitedLevel = 51;
inline constexpr int kReplayFrom = 250;

struct LevelShape {
    int width = 8, height = 10;  // cells
    int cars = 5;
    int longPercent = 0;    // four-cell cars among those laid out around the jams
    int truckPercent = 0;   // five-cell cars
    int borderWalls = 0;    // wall cells on the lot's outer ring
    int obstacles = 0;      // obstacle cells inside
    int walkways = 0;       // pedestrian paths
    std::vector<Jam> jams;  // what makes the lot need shuffles
    int slackPercent = 50;  // the move limit's margin over the fewest moves
    bool timed = false;     // a giant boss challenge: a time limit instead of moves
    int tightenRounds = 0;  // rounds of shutting in cars that are free at the start

    // The shuffles the jams need, and whether one of them brings a trap.
    int shifts() const;
    bool trap() const;
};

LevelShape LevelShapeFor(int level);
LevelShape BossShapeFor(int boss);
// Giant boss challenges, by file number: every fifth one.
bool IsGiantBoss(int boss);
// A spike: every 25th level from 50 on.
bool IsSpikeLevel(int level);

}  // namespace levels
