#pragma once
// What the network has done this run, by format, for the run summary.
#include <string>

#include "platform/ads/AdUnits.h"

namespace engine::ads {

struct FormatCounters {
    int requested = 0;
    int filled = 0;
    int failed = 0;
    int shown = 0;
    int clicked = 0;

    friend bool operator==(const FormatCounters&, const FormatCounters&) = default;
};

struct AdCounters {
    FormatCounters banner;
    FormatCounters interstitial;
    FormatCounters rewarded;
    int rewardsPaid = 0;

    FormatCounters& For(AdFormat format);
    const FormatCounters& For(AdFormat format) const;
    // "ads: banner 1 requested, 1 filled, 1 shown; interstitial ...; rewarded ..., 2 rewards paid"
    std::string Summary() const;
};

}  // namespace engine::ads
