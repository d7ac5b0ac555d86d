#pragma once
// How the local ad network behaves. The game fills this from its settings file (it is a JSON
// record: an "ads" object with these member names); tests and bots make the waits short.
#include <cstdint>
#include <string>

#include "platform/json/Record.h"

namespace engine::ads {

struct AdSettings {
    // Share of loads of production units that fill (0..1); the test units always fill.
    float fillRate = 1.f;
    // Game seconds between a load and its answer.
    float loadLatencySeconds = 0.5f;
    // Every load fails with a network error, as on a device without a connection.
    bool noNetwork = false;
    // Seconds before an interstitial offers its close button.
    float interstitialCloseSeconds = 5.f;
    // Length of a rewarded video: it pays only when watched to the end.
    float rewardedVideoSeconds = 15.f;
    // The network's own random stream (fill and creative choice), apart from the game's.
    std::uint32_t seed = 1;
    // What a rewarded unit pays.
    std::string rewardType = "Reward";
    int rewardAmount = 1;

    // The same settings with every value in range; each value brought into range logs one line.
    AdSettings Checked() const;

    static constexpr auto fields = engine::Fields(
        engine::Field("fillRate", &AdSettings::fillRate), engine::Field("loadLatencySeconds", &AdSettings::loadLatencySeconds),
        engine::Field("noNetwork", &AdSettings::noNetwork),
        engine::Field("interstitialCloseSeconds", &AdSettings::interstitialCloseSeconds),
        engine::Field("rewardedVideoSeconds", &AdSettings::rewardedVideoSeconds), engine::Field("seed", &AdSettings::seed),
        engine::Field("rewardType", &AdSettings::rewardType), engine::Field("rewardAmount", &AdSettings::rewardAmount));
};

}  // namespace engine::ads
