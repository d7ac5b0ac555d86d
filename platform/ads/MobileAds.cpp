/*
 * A thin front over the single AdNetwork, which holds the settings, counters and showing state;
 * only the banner height is worked out here, from the scene's banner objects.
 */
#include "platform/ads/MobileAds.h"

#include <algorithm>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerAdView.h"

namespace engine::ads {

void MobileAds::Configure(const AdSettings& settings) { AdNetwork::Get().Configure(settings); }

const AdSettings& MobileAds::settings() { return AdNetwork::Get().settings(); }

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete)
{
    // The wrapper lets callers pass an empty completion, which is checked only when the network
    // answers.
    AdNetwork::Get().Initialize([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(InitializationStatus{});
    });
}

bool MobileAds::IsInitialized() { return AdNetwork::Get().initialized(); }

const AdCounters& MobileAds::Counters() { return AdNetwork::Get().counters(); }

bool IsShowingFullScreenAd() { return AdNetwork::Get().showing() != nullptr; }

float BottomBannerHeight()
{
    float height = 0.f;
    // Takes the tallest bottom banner, not the sum: heights 50 and 90 give 90.
    for (BannerAdView* banner : FindObjectsOfType<BannerAdView>())
        if (banner->atBottom()) height = std::max(height, banner->HeightInPixels());
    return height;
}

}  // namespace engine::ads
