/*
 * Loads a rewarded ad through the ad network and shows it, paying its reward at most once. The
 * network's answer becomes either an error or a new ad carrying the reward held in the network's
 * settings at that moment. Showing stores the caller's reward callback, then hands the base class
 * a completion step that leads to the payment.
 */
#include "platform/ads/RewardedAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace engine::ads {

void RewardedAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback callback)
{
    if (!callback) {
        Log::Error("Ads: rewarded load of " + QuoteForLog(unitId) + " refused: no completion callback");
        return;
    }
    AdNetwork::Get().Request(AdFormat::Rewarded, unitId,
                             [unitId, request, callback = std::move(callback)](const AdNetwork::Outcome& outcome) {
                                 if (outcome.error) return callback(nullptr, outcome.error);
                                 const AdSettings& s = AdNetwork::Get().settings();
                                 auto ad = std::make_shared<RewardedAd>(
                                     Key{}, Loaded{AdFormat::Rewarded, unitId, request, outcome.creative, outcome.testUnit},
                                     Reward{s.rewardType, static_cast<double>(s.rewardAmount)});
                                 callback(std::move(ad), std::nullopt);
                             });
}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward)
{
    if (!CanShowAd()) {
        Present(0.f, 0.f, {});  // reports why
        return;
    }
    onReward_ = std::move(onUserEarnedReward);
    // A weak pointer, so the completion step does not keep the ad alive; if the ad is gone by
    // then, nothing is paid.
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    Present(0.f, AdNetwork::Get().settings().rewardedVideoSeconds, [self] {
        if (auto ad = std::static_pointer_cast<RewardedAd>(self.lock())) ad->Pay();
    });
}

void RewardedAd::Pay()
{
    if (paid_) return;
    // Set before the callback runs, so a call back into this ad cannot pay twice.
    paid_ = true;
    ++AdNetwork::Get().counters().rewardsPaid;
    Log::Info("Ads: reward earned from " + creative().title + ": " + std::to_string(reward_.amount) + " " + reward_.type);
    if (onReward_) Guarded("ads: earned-reward callback", [&] { onReward_(reward_); });
}

}  // namespace engine::ads
