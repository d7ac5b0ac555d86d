#pragma once
// Unblock challenges: sliding-car puzzles inside the wall ring. Cars are four or five cells long
// on the two-cell lanes and stand on even cells, so every hint step is a whole square of two
// cells and a car covers whole squares.
//
// Each challenge is climbed to: a set of cars changes one car at a time (added, taken away, moved,
// turned or swapped for one of the other length) and a change stays when the set's farthest
// arrangement from freedom is no easier. "Easier" counts both the hints' steps and the player's
// full slides, searched on the grid and confirmed by the rays, since the player must be able to
// solve it too; the farthest arrangement is the challenge's start.
#include <cstdint>
#include <optional>
#include <vector>

#include "level/LevelData.h"

namespace levels {

inline constexpr int kUnblockFiles = 530;

// Play order: challenge n is played n-th, and file 0 as the 530th.
int UnblockPlayOrder(int number);
int UnblockNumberOfOrder(int order);

struct UnblockTarget {
    int width = 12, height = 12;  // the inner lot, in cells
    int minCars = 9, maxCars = 15;
    bool trucks = true;  // five-cell cars among the four-cell ones
    int hints = 10;      // fewest moves wanted, the exit included
    int slack = 2;       // how far past it a board may go; 0 for no bound
    int climbs = 1;      // independent searches, each from a stream of its own
    int steps = 4000;    // changes each search tries at most
    int pooled = -1;     // rank among the hardest challenges, which share their searches
};

UnblockTarget UnblockTargetFor(int number);

// The hardest challenges (every hundredth and the last) take their boards from one pool of long
// searches with no bound: the hardest board to the last challenge, the next to the one before.
inline constexpr int kUnblockPool = 14;
UnblockTarget UnblockPoolTarget();

struct UnblockResult {
    int number = 0;
    GamePlay::UnblockCarChallengeData challenge;
    int slides = 0;  // the player's fewest full slides
    int hints = 0;   // hint steps, the exit included
};

// One search for a challenge: its board and the same board upside down, as a stand-in should
// another challenge already have the first; none when the search found nothing.
std::vector<UnblockResult> UnblockClimb(std::uint64_t seed, int number, int climb);
std::vector<UnblockResult> UnblockPoolClimb(std::uint64_t seed, int climb);

// A challenge's boards, best first: from its own searches, or for a pooled one from the pool's.
struct UnblockChoices {
    int number = 0;
    std::vector<UnblockResult> options;
};
using UnblockClimbs = std::vector<std::vector<UnblockResult>>;
UnblockChoices UnblockChoicesOf(int number, const UnblockClimbs& own, const UnblockClimbs& pool);

// One board per challenge, in play order: the first option no earlier challenge already has.
// `choices` are in play order from the first challenge on.
std::vector<UnblockResult> ChooseUnblocks(const std::vector<UnblockChoices>& choices);

// One challenge on its own: every challenge played before it has to be searched too.
UnblockResult GenerateUnblock(std::uint64_t seed, int number);

}  // namespace levels
