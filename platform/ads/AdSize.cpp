#include "platform/ads/AdSize.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/AdCanvas.h"
#include "platform/core/Log.h"

namespace engine::ads {
namespace {

constexpr float kHeightPerWidth = 50.f / 540.f;
constexpr int kMinHeight = 50;
constexpr int kMaxHeight = 90;

}  // namespace

AdSize AdSize::CurrentOrientationAnchoredAdaptive(int width)
{
    const Vec2 screen = ScreenSizeDp();
    bool full = width == kFullWidth;
    if (!full && width <= 0) {
        Log::Warning("Ads: adaptive banner width " + std::to_string(width) + " is not a width; using the screen's");
        full = true;
    }
    const int w = full ? static_cast<int>(std::lround(screen.x)) : width;
    // Taller on wider screens, never under 50 dp nor over 90. (The screen is at least 960 dp
    // high, so 90 dp always stays within the 15% a banner may take.)
    const int byWidth = static_cast<int>(std::lround(static_cast<float>(w) * kHeightPerWidth));
    const int h = std::clamp(byWidth, kMinHeight, kMaxHeight);
    AdSize size(w, h);
    size.fullWidth_ = full;
    size.adaptive_ = true;
    return size;
}

}  // namespace engine::ads
