#pragma once
// A full-screen video that pays a reward when watched to its end. The close button is there
// from the start; closing early (after a confirmation) pays nothing.
//
//   ad->Show([this](const ads::Reward& reward) { Invoke("Give_Reward", 0.04f); });
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "platform/ads/Reward.h"

namespace engine::ads {

class RewardedAd : public FullScreenAd {
    struct Key {};

public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;
    // Answers on the main thread in a later frame. A load without a callback is refused (logged).
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);

    // Puts the video on screen (once). `onUserEarnedReward` runs when the video has played to its
    // end, before the ad closes; a failure to show comes as OnAdFullScreenContentFailed.
    void Show(std::function<void(const Reward&)> onUserEarnedReward);
    Reward GetRewardItem() const { return reward_; }
    bool rewardPaid() const { return paid_; }

    RewardedAd(Key, Loaded loaded, Reward reward) : FullScreenAd(std::move(loaded)), reward_(std::move(reward)) {}

private:
    void Pay();

    Reward reward_;
    std::function<void(const Reward&)> onReward_;
    bool paid_ = false;
};

}  // namespace engine::ads
