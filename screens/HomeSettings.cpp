#include "screens/HomeSettings.h"

#include "platform/core/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"

namespace Screens {
namespace {

// The settings file as far as the home screen goes: its other members are ignored.
struct SettingsFile {
    HomeSettings home;
    static constexpr auto fields = engine::Fields(engine::Field("home", &SettingsFile::home));
};

}  // namespace

HomeSettings HomeSettings::Load()
{
    const auto text = engine::Resources::LoadText("settings");
    if (!text) return {};
    try {
        return engine::ReadJson<SettingsFile>(*text).home;
    } catch (const engine::JsonError& e) {
        engine::Log::Error(std::string("settings: ") + e.what() + "; using the default home settings");
        return {};
    }
}

}  // namespace Screens
