/*
 * Turns a mode and its growing counter into one of a fixed number of files by remainder, so the
 * counter may run past the last file; for regular and boss boards the count of completed passes
 * also sets the rotation.
 */
#include "level/LevelSelection.h"

#include <stdexcept>

#include "platform/core/Errors.h"

namespace GamePlay {

using Manager::CurrentChallengeType;

std::string DataPath(CurrentChallengeType type)
{
    const std::string name = Manager::ToString(type);
    return "Data/" + name + "Data/" + name;
}

LevelSelection SelectLevel(CurrentChallengeType type, int n, int total)
{
    if (total <= 0) throw std::invalid_argument("level file total must be positive, is " + std::to_string(total));
    // The counters start at 0 or 1 and only grow; a negative one comes from a damaged store.
    if (n < 0) throw std::invalid_argument(std::string(Manager::ToString(type)) + " counter is " + std::to_string(n) + ", below 0");
    LevelSelection selection;
    switch (type) {
    case CurrentChallengeType::Level:
        // The replay formula takes a remainder by total - kReplayFirstLevel, so an equal total
        // would divide by zero.
        if (total <= kReplayFirstLevel)
            throw std::invalid_argument("regular level total must exceed " + std::to_string(kReplayFirstLevel));
        selection.rotateType = (n / total) % 2 == 0 ? RotateType::Reverse : RotateType::Default;
        // Later passes use only files from kReplayFirstLevel up: with total 300, n = 310 gives 10
        // % 50 = 10, file 260, and so does n = 360.
        selection.fileNumber = n < total ? n : kReplayFirstLevel + (n % total) % (total - kReplayFirstLevel);
        break;
    case CurrentChallengeType::BossChallenge:
        selection.rotateType = (n / total) % 2 == 0 ? RotateType::Reverse : RotateType::Default;
        selection.fileNumber = n % total;
        break;
    case CurrentChallengeType::UnblockChallenge:
        selection.rotateType = RotateType::Default;
        selection.fileNumber = n % total;
        break;
    default: throw engine::OutOfRange("challengeType", type);
    }
    selection.path = DataPath(type) + std::to_string(selection.fileNumber);
    return selection;
}

}  // namespace GamePlay
