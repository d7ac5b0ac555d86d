/*
 * Keeps one set of tallies for each ad format and turns them into a single line of text. For picks
 * the set to update, while Summary reads the three sets directly and adds the rewards paid.
 */
#include "platform/ads/AdCounters.h"

namespace engine::ads {
namespace {

std::string Line(AdFormat format, const FormatCounters& c)
{
    std::string line = std::string(ToString(format)) + " " + std::to_string(c.requested) + " requested, " +
                       std::to_string(c.filled) + " filled, " + std::to_string(c.failed) + " failed, " + std::to_string(c.shown) +
                       " shown";
    // Clicks are left out at zero, which keeps the usual line short.
    if (c.clicked > 0) line += ", " + std::to_string(c.clicked) + " clicked";
    return line;
}

}  // namespace

FormatCounters& AdCounters::For(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
    }
    return banner;
}

// The cast only reuses the switch above; nothing is written, and the result is const again for the
// caller.
const FormatCounters& AdCounters::For(AdFormat format) const { return const_cast<AdCounters&>(*this).For(format); }

std::string AdCounters::Summary() const
{
    return "ads: " + Line(AdFormat::Banner, banner) + "; " + Line(AdFormat::Interstitial, interstitial) + "; " +
           Line(AdFormat::Rewarded, rewarded) + ", " + std::to_string(rewardsPaid) + " rewards paid";
}

}  // namespace engine::ads
