#pragma once
// Which level file a board reads, and whether it is mirrored, from the mode and its counter.
#include <string>

#include "flow/ChallengeType.h"
#include "level/LevelData.h"

namespace GamePlay {

// The regular levels replay from this file on once the last one has been played.
inline constexpr int kReplayFirstLevel = 250;

struct LevelSelection {
    int fileNumber = 0;
    RotateType rotateType = RotateType::Default;
    std::string path;  // "Data/LevelData/Level7"
};

// "Data/" + mode + "Data/" + mode.
std::string DataPath(Manager::CurrentChallengeType type);
// n is the mode's counter (0 or more), total its number of files (a regular total must exceed the
// replay start); anything else raises std::invalid_argument.
LevelSelection SelectLevel(Manager::CurrentChallengeType type, int n, int total);

}  // namespace GamePlay
