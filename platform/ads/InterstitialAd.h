#pragma once
// A full-screen ad shown at a break in play; the player may close it after a short countdown.
//
//   ads::InterstitialAd::Load(unit, ads::AdRequest().AddKeyword("puzzle"),
//       [this](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
//           if (ad) _interstitial = ad;
//       });
//   if (_interstitial && _interstitial->CanShowAd()) _interstitial->Show();
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/FullScreenAd.h"

namespace engine::ads {

class InterstitialAd : public FullScreenAd {
    struct Key {};

public:
    // Exactly one of the two is set: the ad, or the reason there is none.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;
    // Answers on the main thread in a later frame. A load without a callback is refused (logged).
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);

    // Puts the ad on screen (once); a failure comes as OnAdFullScreenContentFailed.
    void Show();

    InterstitialAd(Key, Loaded loaded) : FullScreenAd(std::move(loaded)) {}
};

}  // namespace engine::ads
