#pragma once
// What interstitial and rewarded ads share: the creative that filled, the single show, and the
// events of the full-screen content. The game holds ads by shared pointer; an ad on screen is
// also held by its overlay until the overlay goes, so its closed event always comes.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdUnits.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Object.h"
#include "platform/ui/UIEvent.h"

namespace engine::ads {

class FullScreenAdView;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    // What a load that filled hands to the ad.
    struct Loaded {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        AdRequest request;
        const HouseAd* creative = nullptr;
        bool testAd = false;
    };

    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return loaded_.format; }
    const std::string& unitId() const { return loaded_.unitId; }
    const AdRequest& request() const { return loaded_.request; }
    const HouseAd& creative() const { return *loaded_.creative; }
    bool isTestAd() const { return loaded_.testAd; }

    // True until the ad has been shown or destroyed.
    bool CanShowAd() const { return !used_ && !destroyed_; }
    // Frees the ad; if it is on screen, the overlay goes first (no reward) and the ad closes.
    void Destroy();
    bool destroyed() const { return destroyed_; }

    ui::UIEvent<> OnAdFullScreenContentOpened{"ads: full-screen content opened"};
    ui::UIEvent<> OnAdFullScreenContentClosed{"ads: full-screen content closed"};
    ui::UIEvent<const AdError&> OnAdFullScreenContentFailed{"ads: full-screen content failed"};
    ui::UIEvent<> OnAdImpressionRecorded{"ads: impression recorded"};
    ui::UIEvent<> OnAdClicked{"ads: ad clicked"};

    // The overlay reports what the player did.
    void ReportClick();
    void ReportClosed();

protected:
    explicit FullScreenAd(Loaded loaded);
    // Puts the overlay up. When the ad cannot be shown, fires the failed event and answers false.
    // `onWatched` runs when a video has played to its end.
    bool Present(float closeAfterSeconds, float videoSeconds, std::function<void()> onWatched);

private:
    void Fail(AdErrorCode code, const std::string& message);

    Loaded loaded_;
    bool used_ = false;
    bool destroyed_ = false;
    bool closed_ = false;
    Ref<FullScreenAdView> view_;
};

}  // namespace engine::ads
