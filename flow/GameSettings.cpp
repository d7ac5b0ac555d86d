/*
 * Builds the game's settings from the settings resource, falling back to a default-constructed
 * record when the resource is absent, unreadable, malformed or out of range. Each failure logs one
 * error and leaves at once, so the checks run in that order and the first one to fail is the one
 * reported. A bad file is dropped whole: one number out of range discards its other values too.
 */
#include "flow/GameSettings.h"

#include "level/LevelSelection.h"
#include "platform/core/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"

namespace Manager {
namespace {

// What the game cannot play with: level selection divides by the totals and replays the regular
// levels from file 250 on.
std::string ProblemWith(const GameSettings& s)
{
    // Equality is refused as well: with a first replay level of 250, a total of 250 fails and 251
    // passes.
    if (s.totalLevel <= GamePlay::kReplayFirstLevel)
        return "totalLevel is " + std::to_string(s.totalLevel) + ", not above " + std::to_string(GamePlay::kReplayFirstLevel);
    if (s.totalBossChallenge <= 0) return "totalBossChallenge is " + std::to_string(s.totalBossChallenge) + ", not above 0";
    if (s.totalChallenge <= 0) return "totalChallenge is " + std::to_string(s.totalChallenge) + ", not above 0";
    if (s.watchVideoCoin < 0) return "watchVideoCoin is " + std::to_string(s.watchVideoCoin) + ", below 0";
    return {};
}

}  // namespace

GameSettings GameSettings::Load()
{
    if (!engine::Resources::Exists("settings")) {
        engine::Log::Error("settings: there is no settings file in " + engine::Resources::Root().string() +
                           "; using the defaults");
        return {};
    }
    const auto text = engine::Resources::LoadText("settings");
    if (!text) {
        engine::Log::Error("settings: the settings file cannot be read; using the defaults");
        return {};
    }
    GameSettings settings;
    try {
        engine::FromJson(engine::ParseJson(*text), settings);
    } catch (const engine::JsonError& e) {
        engine::Log::Error(std::string("settings: ") + e.what() + "; using the defaults");
        // A fresh record, not settings, which may have been partly filled before the exception.
        return {};
    }
    if (const std::string problem = ProblemWith(settings); !problem.empty()) {
        engine::Log::Error("settings: " + problem + "; using the defaults");
        return {};
    }
    return settings;
}

}  // namespace Manager
