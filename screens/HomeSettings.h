#pragma once
// The "home" settings of content/settings.json: the addresses the home screen and the settings
// popup open, the invitation line of the shared text, and the one sister game the home screen
// promotes.
#include <string>

#include "platform/json/Record.h"

namespace Screens {

struct SisterGameSettings {
    std::string id = "com.vornique.harborhop";  // its store package identifier
    std::string name = "Harbor Hop";
    std::string icon = "SisterGames/Icons/harbor-hop.png";  // a picture in the content folder
    static constexpr auto fields =
        engine::Fields(engine::Field("id", &SisterGameSettings::id), engine::Field("name", &SisterGameSettings::name),
                       engine::Field("icon", &SisterGameSettings::icon));
};

struct HomeSettings {
    std::string privacyPolicyLink = "https://www.vornique.example/privacy";
    std::string supportMailbox = "support@vornique.example";
    std::string shareInvitation = "Swipe the cars out of the jam and clear every parking lot!";
    SisterGameSettings sisterGame;
    static constexpr auto fields = engine::Fields(engine::Field("privacyPolicyLink", &HomeSettings::privacyPolicyLink),
                                                  engine::Field("supportMailbox", &HomeSettings::supportMailbox),
                                                  engine::Field("shareInvitation", &HomeSettings::shareInvitation),
                                                  engine::Field("sisterGame", &HomeSettings::sisterGame));

    // The "home" object of the settings resource, or the defaults above (with a log line) when
    // it is missing or bad.
    static HomeSettings Load();
};

}  // namespace Screens
