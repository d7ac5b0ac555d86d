#pragma once
// Timed input for demos and the smoke test, read from a text file and fed to the real input
// path (the window's event queue, or Input when headless). One command per line, at a time in
// seconds of game time since the start; '#' starts a comment. Positions are fractions of the
// screen from its lower-left corner (0 0) to its upper-right corner (1 1), so a script plays the
// same on every window size.
//
//     0.5  press 0.50 0.40           primary pointer down
//     0.6  move 0.50 0.55
//     0.7  release 0.50 0.70
//     1.0  swipe 0.30 0.50 0.70 0.50 0.25   press, slide over 0.25 s, release
//     1.5  tap 0.50 0.50
//     2.0  key escape                escape backspace a space enter left right up down
//     2.0  keydown a / keyup a
//     3.0  screenshot board.png      the last frame, as a PNG in the data folder's screenshots
//     4.0  quit
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"

namespace engine::window {

struct ScriptEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Screenshot, Quit };
    double time = 0;
    Kind kind = Kind::PointerDown;
    Vec2 position{0.f};  // fractions of the screen
    Key key = Key::Escape;
    std::string fileName;  // screenshots
    int line = 0;          // where it came from
};

class InputScript {
public:
    // Bounds that keep a script's events few enough to hold and play: a hand-written or generated
    // script stays far inside them; a runaway one is refused instead of filling the memory.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxEvents = 200000;
    static constexpr double kMaxTime = 1e6;          // seconds of game time, about eleven days
    static constexpr double kMaxSwipeSeconds = 60;   // a swipe makes an event per sixtieth of a second
    static constexpr std::size_t kMaxReported = 20;  // faults named before the rest are summed up

    // Every fault is one message "<source>:<line>: <what>"; a script with faults has no events.
    static InputScript Parse(std::string_view text, const std::string& source);
    // Reads at most kMaxBytes: a folder, an unreadable file or a longer one (/dev/zero) is a fault.
    static InputScript Load(const std::string& file);

    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // In time order; events at the same time keep the order of their lines.
    const std::vector<ScriptEvent>& events() const { return events_; }
    // The time of the last event.
    double length() const { return events_.empty() ? 0.0 : events_.back().time; }

private:
    std::vector<ScriptEvent> events_;
    std::vector<std::string> errors_;
};

// Hands out a script's events as time reaches them.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    // The events due at `time` not handed out yet.
    std::vector<ScriptEvent> Due(double time);
    bool finished() const { return next_ >= script_.events().size(); }

private:
    InputScript script_;
    std::size_t next_ = 0;
};

std::optional<Key> KeyNamed(std::string_view name);

}  // namespace engine::window
