#pragma once
// Runs the engine frame by frame at a fixed frame time, with no window and no sound card.
#include <cstdint>
#include <functional>

namespace engine {

class HeadlessLoop {
public:
    explicit HeadlessLoop(float frameSeconds = 1.f / 60.f) : frameSeconds_(frameSeconds) {}

    // Runs `frames` frames, or fewer when `stop` says so after a frame. Returns the frames run.
    std::int64_t Run(std::int64_t frames, const std::function<bool()>& stop = {});
    // Runs until `done` holds or `maxSeconds` of game time have passed; true when done held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    float frameSeconds() const { return frameSeconds_; }

private:
    float frameSeconds_;
};

}  // namespace engine
