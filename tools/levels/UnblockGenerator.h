#pragma once
// Unblock challenges: sliding-car puzzles inside the wall ring. Every car is four cells long on
// the two-cell lanes, so each slide is a whole number of hint steps and the player's moves and the
// hints' moves are the same moves.
//
// For each challenge: random sets of cars, every arrangement each set's moves reach, and the set
// whose farthest arrangement from freedom comes closest to the challenge's target. That start must
// then be solved by the player's full slides, confirmed by the rays, and its hint list laid out.
#include <cstdint>
#include <vector>

#include "level/LevelData.h"

namespace levels {

inline constexpr int kUnblockFiles = 530;
inline constexpr int kUnblockGroup = 10;

// Play order: challenge n is played n-th, and file 0 as the 530th.
int UnblockPlayOrder(int number);
int UnblockNumberOfOrder(int order);

struct UnblockTarget {
    int width = 12, height = 12;  // the inner lot, in cells
    int minCars = 10, maxCars = 13;
    int hints = 10;               // fewest moves wanted, the exit included
};

UnblockTarget UnblockTargetFor(int number);

struct UnblockResult {
    int number = 0;
    GamePlay::UnblockCarChallengeData challenge;
    int slides = 0;  // the player's fewest full slides
    int hints = 0;   // hint steps, the exit included
};

// Challenges are searched for ten at a time (a group, by play order), each group from a stream of
// its own, so groups can be made side by side. Each challenge gets a few boards, best first.
struct UnblockChoices {
    int number = 0;
    std::vector<UnblockResult> options;
};

int UnblockGroupOf(int number);
int UnblockGroups();
std::vector<UnblockChoices> UnblockGroupChoices(std::uint64_t seed, int group);

// One board per challenge, in play order: the first option no earlier challenge already has.
// `groups` are the group choices from the first group on.
std::vector<UnblockResult> ChooseUnblocks(const std::vector<std::vector<UnblockChoices>>& groups);

// One challenge on its own: its group and every group before it have to be searched.
UnblockResult GenerateUnblock(std::uint64_t seed, int number);

}  // namespace levels
