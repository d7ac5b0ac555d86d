#pragma once
// A phone-sized headless screen with the ad network initialised, helpers that wait for loads
// on game time, and taps through the real input queue on the ads' named buttons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdInspector.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/RewardedAd.h"
#include "platform/input/Input.h"
#include "tests/support/EngineTest.h"

namespace ads_test {

using namespace engine;
using namespace engine::ads;

// What a load answered.
template <class Ad>
struct Answer {
    bool answered = false;
    std::shared_ptr<Ad> ad;
    std::optional<AdError> error;
    std::int64_t frame = 0;
    float time = 0.f;
};

class AdsTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings with short waits: a 0.5 s load, a 3 s countdown, a 4 s video.
    static AdSettings QuickSettings();
    void Configure(const AdSettings& settings) { MobileAds::Configure(settings); }

    // Starts a load and returns where its answer will be written.
    std::shared_ptr<Answer<InterstitialAd>> StartInterstitial(const std::string& unit);
    std::shared_ptr<Answer<RewardedAd>> StartRewarded(const std::string& unit);
    // Loads and waits (game time) for the ad; fails the test when none comes.
    std::shared_ptr<InterstitialAd> LoadInterstitial(const std::string& unit = kTestInterstitialUnitId);
    std::shared_ptr<RewardedAd> LoadRewarded(const std::string& unit = kTestRewardedUnitId);
    // Frames until `done` holds, at most `seconds` of game time; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds = 5.f);

    // Taps the centre of an ad button through the pointer; false when it is not on screen.
    bool TapButton(const std::string& name);
    void Tap(Vec2 pixel);
};

}  // namespace ads_test
