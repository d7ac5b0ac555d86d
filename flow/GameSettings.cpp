#include "flow/GameSettings.h"

#include "platform/core/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"

namespace Manager {

GameSettings GameSettings::Load()
{
    GameSettings settings;
    const auto text = engine::Resources::LoadText("settings");
    if (!text) return settings;
    try {
        engine::FromJson(engine::ParseJson(*text), settings);
    } catch (const engine::JsonError& e) {
        engine::Log::Error(std::string("settings: ") + e.what() + "; using the defaults");
        settings = GameSettings{};
    }
    return settings;
}

}  // namespace Manager
