#pragma once
// The desktop game's frame loop: window events in, one engine frame with the real frame time
// (clamped), the frame on screen, then a wait that honours the frame rate the game asks for.
#include <functional>
#include <memory>
#include <string>

#include "platform/window/EventTranslator.h"
#include "platform/window/InputScript.h"
#include "platform/window/Window.h"

namespace engine::gl {
class Renderer;
}

namespace engine::window {

class StatsOverlay;

class FrameLoop {
public:
    FrameLoop(Window& window, gl::Renderer& renderer);
    ~FrameLoop();

    // Puts a scripted pointer or key event into the window's own event queue, so it takes the
    // same road as the player's.
    void Inject(const ScriptEvent& event);
    // Shows the frame rate, frame time and quality level in the window (StatsOverlay).
    void ShowStats();
    // Called once, when the first frame is on screen.
    void OnFirstFrameShown(std::function<void()> callback) { firstFrameShown_ = std::move(callback); }

    struct Result {
        long long frames = 0;
        double gameSeconds = 0;
        bool windowClosed = false;  // by the player (or the system)
        bool quitByGame = false;    // Device::Quit
        std::string stats;          // the overlay's summary of the last frames, when shown
    };
    // Runs until the window closes, the game quits, or `beforeFrame` (given the game time so
    // far) returns false.
    Result Run(const std::function<bool(double gameSeconds)>& beforeFrame = {});

private:
    Window& window_;
    gl::Renderer& renderer_;
    EventTranslator translator_;
    std::unique_ptr<StatsOverlay> stats_;
    std::function<void()> firstFrameShown_;
};

}  // namespace engine::window
