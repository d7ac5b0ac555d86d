#include "ads/MoreGamesSettings.h"

#include "platform/core/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"

namespace Ads {
namespace {

// The settings file as far as the more-games list goes: its other members are ignored.
struct SettingsFile {
    MoreGamesSettings moreGames;
    static constexpr auto fields = engine::Fields(engine::Field("moreGames", &SettingsFile::moreGames));
};

}  // namespace

MoreGamesSettings MoreGamesSettings::Load()
{
    const auto text = engine::Resources::LoadText("settings");
    if (!text) return {};
    try {
        return engine::ReadJson<SettingsFile>(*text).moreGames;
    } catch (const engine::JsonError& e) {
        engine::Log::Error(std::string("settings: ") + e.what() + "; using the default more-games settings");
        return {};
    }
}

}  // namespace Ads
