#pragma once
// Regular levels and boss challenges: lots to clear. The jams of the level's shape go down first,
// each where its cars' ways out stay clear. The other cars are laid out backwards around them: put
// down one at a time, each in a place from which it could still drive out past the cars already
// there, preferring places that shut the way of cars already placed, so they all leave by leaves
// alone before the jams are touched. The solver then measures the lot, and a lot that needs fewer
// shuffles than its jams, or whose trap does not cost, is laid out again.
#include <cstdint>

#include "level/LevelData.h"
#include "tools/levels/LevelShapes.h"

namespace levels {

struct RegularResult {
    GamePlay::LevelData level;
    int fewest = 0;
    int shifts = 0;     // moves that take no car out of the lot
    bool trap = false;  // a first swipe is known to leave more moves than the fewest
};

RegularResult GenerateLevel(std::uint64_t seed, int level);
RegularResult GenerateBoss(std::uint64_t seed, int boss);

// The first level: three cars that the tutorial frees left, right and up, in that order, as the
// first pass plays it (mirrored).
GamePlay::LevelData TutorialLevel();

// ChallengeTimeMultiplier for a board of `fewest` moves: never below the fewest moves; for a
// timed board also enough for a human pace.
int MovesBase(int fewest, const LevelShape& shape);

}  // namespace levels
