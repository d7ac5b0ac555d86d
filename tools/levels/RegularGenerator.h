#pragma once
// Regular levels and boss challenges: lots to clear. A board is laid out backwards: cars are put
// down one at a time, each in a place from which it could still drive out past the cars already
// there, preferring places that shut the way of cars already placed. Taking the cars off in the
// opposite order clears the lot, so every board is solvable by construction; the solver then
// measures it. Harder boards are made by moving a car or two to where the lot can only be
// cleared after some cars have shifted, which the solver must confirm.
#include <cstdint>

#include "level/LevelData.h"
#include "tools/levels/Layout.h"

namespace levels {

inline constexpr int kLevelFiles = 575;
inline constexpr int kBossFiles = 530;
// Levels from here on limit the moves; the replayed levels start at kReplayFrom.
inline constexpr int kFirstLimitedLevel = 51;
inline constexpr int kReplayFrom = 250;

struct LevelShape {
    int width = 8, height = 10;  // cells
    int cars = 5;
    int longPercent = 0;    // four-cell cars
    int truckPercent = 0;   // five-cell cars
    int borderWalls = 0;    // wall cells on the lot's outer ring
    int obstacles = 0;      // obstacle cells inside
    int walkways = 0;       // pedestrian paths
    int shifts = 0;         // moves inside the lot the lot should need before it can be cleared
    int slackPercent = 50;  // the move limit's margin over the fewest moves
    bool timed = false;     // a giant boss challenge: a time limit instead of moves
    int tightenRounds = 0;  // rounds of shutting in cars that are free at the start
};

LevelShape LevelShapeFor(int level);
LevelShape BossShapeFor(int boss);
// Giant boss challenges, by file number: every fifth one.
bool IsGiantBoss(int boss);

struct RegularResult {
    GamePlay::LevelData level;
    int fewest = 0;
    int shifts = 0;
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
