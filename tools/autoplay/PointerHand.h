#pragma once
// The bot's finger: presses, slides and releases at screen points, spread over a few frames as a
// player's are, through the feed an input script uses (Input's queue when headless, the window's
// own event queue otherwise), so every touch takes the game's real pointer path.
#include <deque>

#include "platform/core/MathUtil.h"
#include "platform/window/ScriptRunner.h"

namespace autoplay {

class PointerHand {
public:
    using Feed = engine::window::ScriptRunner::Feed;

    explicit PointerHand(Feed feed) : feed_(std::move(feed)) {}

    // Positions in screen pixels, origin at the bottom left.
    void Tap(engine::Vec2 at, double now);
    void Swipe(engine::Vec2 from, engine::Vec2 to, double now);
    // A slow drag, held still a moment before the finger lifts, so a list follows it and stops
    // there instead of coasting on.
    void Drag(engine::Vec2 from, engine::Vec2 to, double now);
    // Sends the next event that is due, one a frame; true while a gesture is still under way.
    bool Advance(double now);
    bool busy() const { return !steps_.empty(); }
    // Gestures begun so far.
    int gestures() const { return gestures_; }

private:
    void Queue(double at, engine::window::ScriptEvent::Kind kind, engine::Vec2 pixels);

    struct Step {
        double at = 0;
        engine::window::ScriptEvent event;
    };
    Feed feed_;
    std::deque<Step> steps_;
    int gestures_ = 0;
};

}  // namespace autoplay
