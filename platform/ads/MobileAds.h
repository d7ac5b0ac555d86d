#pragma once
// The advertising SDK's entry point: settings, initialisation, and what the game asks of the
// ads on screen. The formats are BannerView, InterstitialAd and RewardedAd.
//
//   ads::MobileAds::Configure(settings.ads);
//   ads::MobileAds::Initialize([](const ads::InitializationStatus&) {});
#include <functional>
#include <string>

#include "platform/ads/AdCounters.h"
#include "platform/ads/AdSettings.h"

namespace engine::ads {

struct InitializationStatus {
    std::string network = "local house-ad network";
    bool ready = true;
};

class MobileAds {
public:
    static void Configure(const AdSettings& settings);
    static const AdSettings& settings();

    // Once per run; the completion comes in the next frame. Loads before it fail.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();

    static const AdCounters& Counters();
};

// A full-screen ad is up: the interface beneath gets no pointer, and the game's own pointer
// input (swipes) should ignore the pointer too.
bool IsShowingFullScreenAd();
// Screen pixels taken by a banner shown at the bottom of the screen (0 when none is).
float BottomBannerHeight();

}  // namespace engine::ads
