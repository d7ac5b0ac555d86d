/*
 * Reads the advertising settings from the settings resource in three steps, existence, text and
 * JSON. A failure at any of them writes its own log line and returns the defaults, so the caller
 * gets a full set of values either way.
 */
#include "ads/AdsSettings.h"

#include "platform/core/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonRead.h"
#include "platform/resources/Resources.h"

namespace Ads {
namespace {

// The settings file as far as advertising goes: its other members are ignored.
struct SettingsFile {
    AdsSettings ads;
    static constexpr auto fields = engine::Fields(engine::Field("ads", &SettingsFile::ads));
};

}  // namespace

AdsSettings AdsSettings::Load()
{
    if (!engine::Resources::Exists("settings")) {
        engine::Log::Error("settings: there is no settings file in " + engine::Resources::Root().string() +
                           "; using the default ad settings");
        return {};
    }
    const auto text = engine::Resources::LoadText("settings");
    if (!text) {
        engine::Log::Error("settings: the settings file cannot be read; using the default ad settings");
        return {};
    }
    try {
        // One JSON error discards the whole result: values read before it are not kept, and the
        // defaults are used for all of them.
        return engine::ReadJson<SettingsFile>(*text).ads;
    } catch (const engine::JsonError& e) {
        engine::Log::Error(std::string("settings: ") + e.what() + "; using the default ad settings");
        return {};
    }
}

}  // namespace Ads
