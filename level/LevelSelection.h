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
// n is the mode's counter, total its number of files (a regular total must exceed the replay start).
LevelSelection SelectLevel(Manager::CurrentChallengeType type, int n, int total);

// Reading a level text; a text that is not a valid record raises an error naming `file`.
LevelData ParseLevelData(const std::string& text, const std::string& file);
UnblockCarChallengeData ParseUnblockChallenge(const std::string& text, const std::string& file);

// Footprint to length class: x + z rounded half to even, minus 5; 1 is X4, 2 is X5, else X3.
CarType CarTypeOf(const Float_Vector& footprint);
// Horizontal when the footprint is wider across x than along z.
VehicleOrientation OrientationOf(const Float_Vector& footprint);

}  // namespace GamePlay
