#pragma once
// The game clock: frame time, physics step and the local wall clock.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    static float deltaTime();  // seconds of the current frame (the step length inside a physics step)
    static float time();       // seconds since the engine started, at the start of this frame
    static std::int64_t frameCount();

    // The engine's frame loop advances the clock; nothing else should.
    static void BeginFrame(float frameSeconds);
    static void SetStepDelta(float seconds);
    static void Reset();

    // Local wall clock for dates and rents; tests set it to a fixed point and move it by hand.
    using WallClock = std::chrono::system_clock;
    static WallClock::time_point Now();
    static void SetNow(std::optional<WallClock::time_point> fixed);
    static void AdvanceNow(std::chrono::seconds by);
};

}  // namespace engine
