/*
 * Builds the lists of cases for the replay command without playing or solving anything.
 * ReplaySample names some files by their fixed place in a chain and finds others by reading the
 * levels until one has the wanted feature. ReplayEverything goes through the modes and their file
 * numbers without opening a file. Both make their entries through Case, so that path, mode and
 * number agree.
 */
#include <functional>
#include <optional>

#include "tools/levels/RegularGenerator.h"
#include "tools/replay/LevelReplay.h"

namespace levels {

namespace {

// Walkways come in two forms: a single path, which needs at least two entries to count, or an
// optional list, tested for presence before it is looked into.
bool HasWalkways(const GamePlay::LevelData& level)
{
    return level.MovingObstaclePath.size() >= 2 || (level.MovingObstaclePathsCount && !level.MovingObstaclePathsCount->empty());
}

bool HasLongCar(const GamePlay::LevelData& level)
{
    for (const auto& car : level.CarData)
        if (CarCellsOf(car.Scale) == 5) return true;
    return false;
}

ReplayCase Case(const std::filesystem::path& content, std::string feature, Mode mode, int number,
                ReplayWay way = ReplayWay::Slides)
{
    return {std::move(feature), LevelFilePath(content, mode, number), mode, number, way};
}

// The first file of the mode, in play order, that has the feature.
std::optional<int> FirstWith(const std::filesystem::path& content, Mode mode,
                             const std::function<bool(const GamePlay::LevelData&)>& has)
{
    for (int number = 0; number < FileCount(mode); ++number) {
        const LevelFile file = ReadLevelFile(LevelFilePath(content, mode, number), mode, number);
        // A file that yields no level is passed over, so an unreadable one does not end the
        // search. Files after the first match are not read.
        if (file.level && has(*file.level)) return number;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ReplayCase> ReplaySample(const std::filesystem::path& content)
{
    std::vector<ReplayCase> cases = {
        Case(content, "tutorial", Mode::Level, 0),
        Case(content, "first level", Mode::Level, 1),
        Case(content, "move limit", Mode::Level, kFirstLimitedLevel),
        Case(content, "replayed levels", Mode::Level, FileCount(Mode::Level) - 1),
        Case(content, "boss challenge", Mode::BossChallenge, 2),
        Case(content, "giant boss", Mode::BossChallenge, 5),
        // Played last, as written.
        Case(content, "last giant boss", Mode::BossChallenge, 0),
        Case(content, "guided hint", Mode::UnblockChallenge, 1, ReplayWay::Hints),
        Case(content, "unblock by slides", Mode::UnblockChallenge, 2),
        Case(content, "hardest unblock by hints", Mode::UnblockChallenge, 0, ReplayWay::Hints),
        Case(content, "hardest unblock by slides", Mode::UnblockChallenge, 0),
    };
    // A feature that no file has adds no case and no message. One file can be listed more than
    // once: if the first level with walls also has the first long car, it is played for both.
    const auto add = [&](const std::string& feature, Mode mode, const std::function<bool(const GamePlay::LevelData&)>& has) {
        if (const auto number = FirstWith(content, mode, has)) cases.push_back(Case(content, feature, mode, *number));
    };
    add("walls", Mode::Level, [](const GamePlay::LevelData& level) { return !level.WallData.empty(); });
    add("pedestrians", Mode::Level, HasWalkways);
    add("long cars", Mode::Level, HasLongCar);
    add("boss with pedestrians", Mode::BossChallenge, HasWalkways);
    return cases;
}

std::vector<ReplayCase> ReplayEverything(const std::filesystem::path& content)
{
    std::vector<ReplayCase> cases;
    for (Mode mode : kModes)
        for (int number = 0; number < FileCount(mode); ++number) {
            const std::string feature = std::string(ModeName(mode)) + " " + std::to_string(number);
            cases.push_back(Case(content, feature, mode, number));
            // The hint case directly follows its slide case, so with two or more jobs the pair
            // goes to different workers.
            if (mode == Mode::UnblockChallenge)
                cases.push_back(Case(content, feature + " hints", mode, number, ReplayWay::Hints));
        }
    return cases;
}

}  // namespace levels
