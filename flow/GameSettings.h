#pragma once
// Settings the game reads from content/settings.json at start-up; flags may override them.
#include <string>

#include "platform/json/Record.h"

namespace Manager {

struct GameSettings {
    int totalLevel = 575;
    int totalBossChallenge = 530;
    int totalChallenge = 530;
    int watchVideoCoin = 50;
    // The store's app-details address; the application identifier follows it.
    std::string storeAppPageAddress = "market://details?id=";
    std::string applicationId = "com.vornique.parking";
    bool testMode = false;

    static constexpr auto fields = engine::Fields(engine::Field("totalLevel", &GameSettings::totalLevel),
                                                  engine::Field("totalBossChallenge", &GameSettings::totalBossChallenge),
                                                  engine::Field("totalChallenge", &GameSettings::totalChallenge),
                                                  engine::Field("watchVideoCoin", &GameSettings::watchVideoCoin),
                                                  engine::Field("storeAppPageAddress", &GameSettings::storeAppPageAddress),
                                                  engine::Field("applicationId", &GameSettings::applicationId),
                                                  engine::Field("testMode", &GameSettings::testMode));

    // The settings resource, or the defaults above (with a log line) when it is missing or bad.
    static GameSettings Load();
};

}  // namespace Manager
