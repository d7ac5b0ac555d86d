#include "level/LevelSelection.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Errors.h"
#include "platform/json/JsonRead.h"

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
    LevelSelection selection;
    switch (type) {
    case CurrentChallengeType::Level:
        if (total <= kReplayFirstLevel)
            throw std::invalid_argument("regular level total must exceed " + std::to_string(kReplayFirstLevel));
        selection.rotateType = (n / total) % 2 == 0 ? RotateType::Reverse : RotateType::Default;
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

namespace {

template <class T>
T Parse(const std::string& text, const std::string& file)
{
    try {
        return engine::ReadJson<T>(text);
    } catch (const std::exception& e) {
        throw std::runtime_error("Level file " + file + " is not a valid record: " + e.what());
    }
}

}  // namespace

LevelData ParseLevelData(const std::string& text, const std::string& file) { return Parse<LevelData>(text, file); }

UnblockCarChallengeData ParseUnblockChallenge(const std::string& text, const std::string& file)
{
    return Parse<UnblockCarChallengeData>(text, file);
}

CarType CarTypeOf(const Float_Vector& footprint)
{
    // nearbyint rounds halves to even under the default rounding mode.
    const int n = static_cast<int>(std::nearbyint(footprint.x + footprint.z)) - 5;
    if (n == 2) return CarType::X5;
    if (n == 1) return CarType::X4;
    return CarType::X3;
}

VehicleOrientation OrientationOf(const Float_Vector& footprint)
{
    return footprint.x > footprint.z ? VehicleOrientation::Horizontal : VehicleOrientation::Verticle;
}

}  // namespace GamePlay
