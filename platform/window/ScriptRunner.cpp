/*
 * Plays the script events that have come due since the last call: screenshots and quit are handled
 * here, the rest go to the feed in time order. After a quit Advance returns false, and it is up to
 * the caller to stop.
 */
#include "platform/window/ScriptRunner.h"

#include "platform/core/Log.h"
#include "platform/device/ScreenCapture.h"

namespace engine::window {

bool ScriptRunner::Advance(double gameSeconds)
{
    for (const ScriptEvent& e : player_.Due(gameSeconds)) {
        switch (e.kind) {
        case ScriptEvent::Kind::Screenshot:
            if (ScreenCapture::SaveToDataFolder(e.fileName)) ++saved_;
            else ++failed_;
            break;
        case ScriptEvent::Kind::Quit:
            Log::Info("Script: quit at " + std::to_string(gameSeconds) + " s");
            quit_ = true;
            // What follows the quit in this batch is dropped, as the player has already moved past
            // it.
            return false;
        default: feed_(e); break;
        }
    }
    return !quit_;
}

ScriptRunner::Feed ScriptRunner::InputFeed()
{
    return [](const ScriptEvent& e) {
        // Fractions become pixels: 0.5 across a screen 540 wide is 270.
        const Vec2 at = e.position * Vec2{float(Screen::width()), float(Screen::height())};
        switch (e.kind) {
        case ScriptEvent::Kind::PointerDown: Input::QueuePointerDown(at); break;
        case ScriptEvent::Kind::PointerMove: Input::QueuePointerMove(at); break;
        case ScriptEvent::Kind::PointerUp: Input::QueuePointerUp(at); break;
        case ScriptEvent::Kind::KeyDown: Input::QueueKeyDown(e.key); break;
        case ScriptEvent::Kind::KeyUp: Input::QueueKeyUp(e.key); break;
        default: break;
        }
    };
}

}  // namespace engine::window
