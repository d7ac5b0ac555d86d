#pragma once
// The one component that talks to the advertising SDK: the bottom banner, interstitials (one of
// them over the splash) and rewarded videos. Screens ask it to load or show by kind, and the
// reward of a watched video goes to the open popup or screen that registered for that kind.
//
// The SDK's answers are acted on 0.04 s later on the main thread (interstitial loaded and closed,
// reward earned, rewarded load failed); a loaded and a closed video are acted on at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsSettings.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/scene/Component.h"

namespace Ads {

class AdsManager : public engine::Component {
public:
    static inline engine::Ref<AdsManager> inst;

    bool useTestId = false;
    std::string androidBannerID, androidRewardVideoID, androidInterstitialID, splashAndroidInterstitialID;
    std::string iosBannerID, iosRewardVideoID, iosInterstitialID, splashIOSInterstitialID;
    std::string bannerID, rewardVideoID, interstitialID, splashInterstitialID;
    // The keyword every ad request carries.
    std::string keyword = "puzzle";

    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
    std::string rewardType;
    std::string interstitialType;
    std::function<void()> interstitialCallBack;
    bool isRewardRequestAlreadySended = false;

    // What this run has shown and paid, by kind, for soak runs and their summary: interstitials by
    // their kind label, rewarded videos and the rewards handed to a screen by reward kind.
    struct ShownCounts {
        std::map<std::string, int> interstitials, rewardedVideos, rewardsPaid;
    };
    ShownCounts shown;

    static constexpr const char* kSplashFullscreenADShowCount = "SplashFullscreenADShowCount";
    static constexpr float kHandOverSeconds = 0.04f;

    // Units, keyword and the network's behaviour from the settings; call before the first frame.
    void ApplySettings(const AdsSettings& settings);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestInterstitialAd(bool isSplash);
    bool ShowInterstitialAd(const std::string& kind, std::function<void()> callback);
    void RequestBannerAd();
    void RequestAndLoadRewardedAd(const std::string& rewardKind);
    void ShowRewardedAd();
    // Pays the oldest watched video's reward to its kind's handler (rewardType when none is due).
    void Give_Reward();
    static bool isSplash_InterstitialShowTime();
    static void Reset_SplashShowCount();
    void DestroyBannerAd();
    void DestroyInterstitialAd();

    // Where rewards go: the popup or screen that offers a video registers for its kind while it
    // lives; a reward whose handler has gone is dropped without a message.
    static void SetRewardHandler(const std::string& kind, const engine::Object& owner, std::function<void()> handler);

private:
    void UseUnits();
    engine::ads::AdRequest NewRequest() const;
    void OnInterstitialLoaded();
    void OnInterstitialClosed();
    void OnRewardedLoadFailed();
    bool IsAdLoaderShowing() const;
    void HideAdLoader();

    // Kinds of the watched videos whose reward is on its way to Give_Reward, oldest first.
    std::vector<std::string> rewardsDue_;

    struct RewardHandler {
        engine::ObjectId owner;
        std::function<void()> handler;
    };
    static inline std::map<std::string, std::vector<RewardHandler>> rewardHandlers_;
    friend void ResetRewardHandlers();
};

// Forgets every reward handler (the engine's reset).
void ResetRewardHandlers();

}  // namespace Ads
