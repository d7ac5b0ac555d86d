#pragma once
// The advertising settings of content/settings.json ("ads"): the ad units for each platform, the
// switch to the published test units, the keyword every request carries, and how the local ad
// network behaves. The unit identifiers belong to the publisher's advertising account.
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/json/Record.h"

namespace Ads {

struct AdsSettings {
    bool useTestId = false;
    std::string androidBannerID = "vornique/banner/bottom";
    std::string androidRewardVideoID = "vornique/rewarded/reward";
    std::string androidInterstitialID = "vornique/interstitial/level-end";
    std::string splashAndroidInterstitialID = "vornique/interstitial/splash";
    std::string iosBannerID = "vornique-ios/banner/bottom";
    std::string iosRewardVideoID = "vornique-ios/rewarded/reward";
    std::string iosInterstitialID = "vornique-ios/interstitial/level-end";
    std::string splashIOSInterstitialID = "vornique-ios/interstitial/splash";
    std::string keyword = "puzzle";
    engine::ads::AdSettings network;

    static constexpr auto fields = engine::Fields(
        engine::Field("useTestId", &AdsSettings::useTestId), engine::Field("androidBannerID", &AdsSettings::androidBannerID),
        engine::Field("androidRewardVideoID", &AdsSettings::androidRewardVideoID),
        engine::Field("androidInterstitialID", &AdsSettings::androidInterstitialID),
        engine::Field("splashAndroidInterstitialID", &AdsSettings::splashAndroidInterstitialID),
        engine::Field("iosBannerID", &AdsSettings::iosBannerID),
        engine::Field("iosRewardVideoID", &AdsSettings::iosRewardVideoID),
        engine::Field("iosInterstitialID", &AdsSettings::iosInterstitialID),
        engine::Field("splashIOSInterstitialID", &AdsSettings::splashIOSInterstitialID),
        engine::Field("keyword", &AdsSettings::keyword), engine::Field("network", &AdsSettings::network));

    // The "ads" object of the settings resource, or the defaults above (with a log line) when it is
    // missing or bad.
    static AdsSettings Load();
};

}  // namespace Ads
