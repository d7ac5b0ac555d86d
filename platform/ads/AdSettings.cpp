/*
 * Brings ad settings into usable ranges. Checked works on a copy, so the object it is called on
 * stays as it was. The floats go through InRange, which clamps to the nearer bound or takes the
 * default for NaN; an empty reward type and a negative amount are replaced as well, and each
 * replacement logs a warning.
 */
#include "platform/ads/AdSettings.h"

#include <cmath>
#include <string_view>

#include "platform/core/Log.h"

namespace engine::ads {
namespace {

constexpr float kMaxSeconds = 3600.f;

float InRange(std::string_view name, float value, float low, float high, float fallback)
{
    // NaN compares false with everything, so without this test it would fall through to the clamp
    // and come out as the upper bound: a NaN latency would become 3600 seconds.
    if (std::isnan(value)) {
        Log::Warning("Ads settings: " + std::string(name) + " is not a number, using " + std::to_string(fallback));
        return fallback;
    }
    if (value >= low && value <= high) return value;
    const float kept = value < low ? low : high;
    Log::Warning("Ads settings: " + std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                 ".." + std::to_string(high) + ", using " + std::to_string(kept));
    return kept;
}

}  // namespace

AdSettings AdSettings::Checked() const
{
    const AdSettings defaults;
    AdSettings s = *this;
    s.fillRate = InRange("fillRate", fillRate, 0.f, 1.f, defaults.fillRate);
    s.loadLatencySeconds = InRange("loadLatencySeconds", loadLatencySeconds, 0.f, kMaxSeconds, defaults.loadLatencySeconds);
    s.interstitialCloseSeconds =
        InRange("interstitialCloseSeconds", interstitialCloseSeconds, 0.f, kMaxSeconds, defaults.interstitialCloseSeconds);
    s.rewardedVideoSeconds =
        InRange("rewardedVideoSeconds", rewardedVideoSeconds, 0.f, kMaxSeconds, defaults.rewardedVideoSeconds);
    if (s.rewardType.empty()) {
        Log::Warning("Ads settings: rewardType is empty, using \"" + defaults.rewardType + "\"");
        s.rewardType = defaults.rewardType;
    }
    if (s.rewardAmount < 0) {
        Log::Warning("Ads settings: rewardAmount " + std::to_string(rewardAmount) + " is negative, using 0");
        s.rewardAmount = 0;
    }
    return s;
}

}  // namespace engine::ads
