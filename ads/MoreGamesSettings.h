#pragma once
// The "moreGames" settings of content/settings.json: where the cross-promotion service answers.
// The game's default run starts its own service and points the manager at it instead.
#include <string>

#include "platform/json/Record.h"

namespace Ads {

struct MoreGamesSettings {
    std::string serviceURL = "http://127.0.0.1:47800/promo/AdService/getGameAd";
    static constexpr auto fields = engine::Fields(engine::Field("serviceURL", &MoreGamesSettings::serviceURL));

    // The "moreGames" object of the settings resource, or the defaults above (with a log line)
    // when it is missing or bad.
    static MoreGamesSettings Load();
};

}  // namespace Ads
