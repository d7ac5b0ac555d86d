/*
 * Keeps frame time and the wall clock in one shared Clock. BeginFrame opens each frame;
 * SetStepDelta may then change what deltaTime reports without touching the elapsed time.
 */
#include "platform/core/Time.h"

namespace engine {
namespace {

struct Clock {
    float delta = 0.f;
    float frameDelta = 0.f;
    double elapsed = 0.0;
    std::int64_t frames = 0;
    std::optional<Time::WallClock::time_point> fixedNow;
};

Clock& C()
{
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() { return C().delta; }
float Time::time() { return static_cast<float>(C().elapsed); }
std::int64_t Time::frameCount() { return C().frames; }

void Time::BeginFrame(float frameSeconds)
{
    auto& c = C();
    // Adds the previous frame's length: after frames of 0.1 and 0.2 s, time() has read 0, then
    // 0.1, and reads 0.3 in the third.
    if (c.frames > 0) c.elapsed += c.frameDelta;
    c.frameDelta = frameSeconds;
    c.delta = frameSeconds;
    ++c.frames;
}

void Time::SetStepDelta(float seconds) { C().delta = seconds; }

void Time::Reset()
{
    // A fixed wall clock survives the reset.
    auto fixed = C().fixedNow;
    C() = Clock{};
    C().fixedNow = fixed;
}

Time::WallClock::time_point Time::Now() { return C().fixedNow ? *C().fixedNow : WallClock::now(); }

void Time::SetNow(std::optional<WallClock::time_point> fixed) { C().fixedNow = fixed; }

void Time::AdvanceNow(std::chrono::seconds by)
{
    // Freezes a running clock at the present; from here on it moves only by hand.
    if (!C().fixedNow) C().fixedNow = WallClock::now();
    *C().fixedNow += by;
}

}  // namespace engine
