/*
 * Measures the contrast of two colours from their relative luminance, undoing the sRGB curve on
 * each channel before weighing it.
 */
#include "screens/kit/Look.h"

#include <algorithm>
#include <cmath>

namespace Screens::Kit {
namespace {

float Linear(float channel) { return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f); }

float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

}  // namespace

float ContrastRatio(Color a, Color b)
{
    const float la = Luminance(a), lb = Luminance(b);
    // Lighter over darker, so the order of arguments doesn't matter.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Screens::Kit
