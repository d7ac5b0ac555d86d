#pragma once
// What the level chains must climb to, and how far the shipped files get: the shuffles of each
// stretch of regular levels, the spikes, the boss challenges against the regular levels of the
// same stretch, the traps, the move limits, and how the boards of a stretch differ.
#include <string>
#include <vector>

#include "tools/levels/Measures.h"

namespace levels {

// A stretch of the regular chain by level number; for boss challenges by play order, the last
// stretch running on to the end of the chain.
struct Stretch {
    int first = 0, last = 0;
    double shuffles = 0;  // the least mean of the stretch's regular levels
};
inline constexpr Stretch kStretches[] = {{1, 100, 0.5}, {101, 200, 1.5}, {201, 300, 2.5}, {301, 574, 3.5}};
// The first levels teach the rules: no shuffle at all.
inline constexpr int kQuietLevels = 10;
inline constexpr int kSpikeShuffles = 6;
// From this level on at least half the boards hold a trap; boss challenges from a third of it on,
// since one is played every three levels.
inline constexpr int kTrapsFrom = 100;

struct Target {
    std::string what;
    std::string wanted;
    std::string measured;
    bool met = false;
};

std::vector<Target> CurveTargets(const std::vector<LevelMeasures>& measures);

}  // namespace levels
