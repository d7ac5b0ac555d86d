#include "tools/autoplay/PointerHand.h"

#include "platform/input/Input.h"

namespace autoplay {

using Kind = engine::window::ScriptEvent::Kind;

namespace {

// A finger rests a moment on the glass; a swipe takes a little longer than a tap.
constexpr double kTapSeconds = 0.05;
constexpr double kSwipeSeconds = 0.1;
constexpr double kDragSeconds = 0.5, kDragHold = 0.3;
constexpr int kDragSteps = 15;

}  // namespace

void PointerHand::Queue(double at, Kind kind, engine::Vec2 pixels)
{
    engine::window::ScriptEvent event;
    event.time = at;
    event.kind = kind;
    // The feed takes fractions of the screen, so a gesture lands the same on every window size.
    event.position = pixels / engine::Vec2{float(engine::Screen::width()), float(engine::Screen::height())};
    steps_.push_back({at, event});
}

void PointerHand::Tap(engine::Vec2 at, double now)
{
    ++gestures_;
    Queue(now, Kind::PointerDown, at);
    Queue(now + kTapSeconds, Kind::PointerUp, at);
}

void PointerHand::Swipe(engine::Vec2 from, engine::Vec2 to, double now)
{
    ++gestures_;
    Queue(now, Kind::PointerDown, from);
    Queue(now + kSwipeSeconds / 2, Kind::PointerMove, (from + to) * 0.5f);
    Queue(now + kSwipeSeconds, Kind::PointerUp, to);
}

void PointerHand::Drag(engine::Vec2 from, engine::Vec2 to, double now)
{
    ++gestures_;
    Queue(now, Kind::PointerDown, from);
    for (int step = 1; step <= kDragSteps; ++step) {
        const float share = static_cast<float>(step) / kDragSteps;
        Queue(now + kDragSeconds * share, Kind::PointerMove, from + (to - from) * share);
    }
    Queue(now + kDragSeconds + kDragHold / 2, Kind::PointerMove, to);
    Queue(now + kDragSeconds + kDragHold, Kind::PointerUp, to);
}

bool PointerHand::Advance(double now)
{
    // One event a frame at most: the game reads the pointer once a frame, so a press and its
    // release in the same frame would be no gesture at all (a window that runs slowly).
    if (!steps_.empty() && steps_.front().at <= now) {
        if (feed_) feed_(steps_.front().event);
        steps_.pop_front();
    }
    return busy();
}

}  // namespace autoplay
