/*
 * Turns the ad network's answer to an interstitial request into a showable ad or an error for the
 * caller.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"

namespace engine::ads {

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback callback)
{
    if (!callback) {
        Log::Error("Ads: interstitial load of " + QuoteForLog(unitId) + " refused: no completion callback");
        return;
    }
    // The lambda owns copies of the unit and request, since the answer comes after this call's
    // references may have ended.
    AdNetwork::Get().Request(AdFormat::Interstitial, unitId,
                             [unitId, request, callback = std::move(callback)](const AdNetwork::Outcome& outcome) {
                                 if (outcome.error) return callback(nullptr, outcome.error);
                                 // Key is private, so only this class can name it, yet make_shared
                                 // can still use the public constructor.
                                 auto ad = std::make_shared<InterstitialAd>(
                                     Key{}, Loaded{AdFormat::Interstitial, unitId, request, outcome.creative, outcome.testUnit});
                                 callback(std::move(ad), std::nullopt);
                             });
}

// The countdown is read at show time, so settings changed after loading still apply.
void InterstitialAd::Show() { Present(AdNetwork::Get().settings().interstitialCloseSeconds, 0.f, {}); }

}  // namespace engine::ads
