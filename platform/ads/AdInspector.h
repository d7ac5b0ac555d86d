#pragma once
// What the ads on screen look like to a test or the autoplay bot: which ad is up, how long
// until its close button or reward, which buttons it shows; the banners; the counters. The
// bot presses the named buttons through the pointer like a player.
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdCounters.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdUnits.h"
#include "platform/core/MathUtil.h"

namespace engine::ads {

// Names of the overlay's objects.
inline constexpr const char* kCloseButtonName = "AdCloseButton";
inline constexpr const char* kInstallButtonName = "AdInstallButton";
inline constexpr const char* kResumeButtonName = "AdResumeButton";
inline constexpr const char* kConfirmCloseButtonName = "AdConfirmCloseButton";
inline constexpr const char* kBannerStripName = "AdBannerStrip";
inline constexpr const char* kBannerInstallButtonName = "AdBannerInstallButton";

struct FullScreenAdState {
    AdFormat format = AdFormat::Interstitial;
    std::string title;  // the sister game shown
    std::string package;
    bool testAd = false;
    float secondsLeft = 0.f;  // interstitial: until the close button; rewarded: until the reward
    bool closeButtonShown = false;
    bool rewardEarned = false;
    bool confirmingClose = false;
};

struct BannerState {
    std::string title;
    std::string package;
    AdPosition position = AdPosition::Bottom;
    float heightPixels = 0.f;
    float widthPixels = 0.f;
};

class AdInspector {
public:
    static std::optional<FullScreenAdState> ShowingFullScreenAd();
    // Banners on screen, in the order they appeared.
    static std::vector<BannerState> Banners();
    static const AdCounters& Counters();
    static std::size_t PendingLoads();
    // The screen point (pixels) at the centre of a shown button of the ads, for a tap; none
    // when no such button is on screen.
    static std::optional<Vec2> ButtonCentre(const std::string& name);
};

}  // namespace engine::ads
