/*
 * Works out, without keeping any state, how much time a frame is given and when the next one may
 * start.
 */
#include "platform/window/FramePacing.h"

#include <algorithm>

namespace engine::window {

double FramePacing::MinimumPeriod(int targetFrameRate, bool vsync, int refreshRate)
{
    const bool asFastAsPossible = targetFrameRate <= 0 || targetFrameRate >= 1000;
    if (!asFastAsPossible) return 1.0 / double(targetFrameRate);
    if (vsync) return 0.0;
    return 1.0 / double(refreshRate > 0 ? refreshRate : kAssumedRefreshRate);
}

double FramePacing::NextStart(double lastSlot, double now, double period)
{
    const double next = lastSlot + period;
    // With a period of 10 and a last slot of 100, a `now` of 115 keeps the slot at 110, while 125
    // moves it to 125.
    return next < now - period ? now : next;
}

float FramePacing::FrameTime(double elapsedSeconds) { return static_cast<float>(std::clamp(elapsedSeconds, 0.0, kLongestFrame)); }

}  // namespace engine::window
