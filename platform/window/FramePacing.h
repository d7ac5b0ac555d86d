#pragma once
// How long frames take: the frame time the engine is given (real time, clamped so a stall does
// not throw the game forward), and how long the loop waits before the next frame so the
// frame rate the game asks for is honoured. -1 or anything from 1000 up means "as fast as the
// display allows": vsync paces the loop, or without vsync the display's refresh rate does.
namespace engine::window {

struct FramePacing {
    static constexpr double kLongestFrame = 0.1;    // seconds given to one frame at most
    static constexpr int kAssumedRefreshRate = 60;  // when the display does not say

    // The shortest time between frame starts, in seconds; 0 when the swap waits for vsync.
    static double MinimumPeriod(int targetFrameRate, bool vsync, int refreshRate);
    // Real seconds since the last frame as the engine's frame time.
    static float FrameTime(double elapsedSeconds);
    // When the next frame may start, in the loop's clock: one period after the last frame's
    // start time slot, not after the moment it woke, so sleeping's late wake-ups do not add up
    // and cost frames. A frame that ran a little over is made up by starting the next at once;
    // one that ran over by more than a period moves the slots to `now` rather than rush after it.
    static double NextStart(double lastSlot, double now, double period);
};

}  // namespace engine::window
