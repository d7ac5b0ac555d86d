#pragma once
// Plays an input script against the running game: pointer and key events go to a feed (the
// window's event queue, or Input directly when headless), screenshots are taken from the last
// frame, and a quit ends the run.
#include <functional>

#include "platform/window/InputScript.h"

namespace engine::window {

class ScriptRunner {
public:
    using Feed = std::function<void(const ScriptEvent&)>;

    ScriptRunner(InputScript script, Feed feed) : player_(std::move(script)), feed_(std::move(feed)) {}

    // Plays everything due at `gameSeconds`; false once the script has asked to quit.
    bool Advance(double gameSeconds);
    bool quitRequested() const { return quit_; }
    bool finished() const { return player_.finished(); }
    int screenshotsSaved() const { return saved_; }
    int screenshotsFailed() const { return failed_; }

    // Straight into Input, positions scaled to the Screen: for runs without a window.
    static Feed InputFeed();

private:
    ScriptPlayer player_;
    Feed feed_;
    bool quit_ = false;
    int saved_ = 0, failed_ = 0;
};

}  // namespace engine::window
