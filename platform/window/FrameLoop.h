#pragma once
// The desktop game's frame loop: window events in, one engine frame with the real frame time
// (clamped), the frame on screen, then a wait that honours the frame rate the game asks for.
#include <functional>

#include "platform/window/EventTranslator.h"
#include "platform/window/InputScript.h"
#include "platform/window/Window.h"

namespace engine::gl {
class Renderer;
}

namespace engine::window {

class FrameLoop {
public:
    FrameLoop(Window& window, gl::Renderer& renderer);

    // Puts a scripted pointer or key event into the window's own event queue, so it takes the
    // same road as the player's.
    void Inject(const ScriptEvent& event);

    struct Result {
        long long frames = 0;
        double gameSeconds = 0;
        bool windowClosed = false;  // by the player (or the system)
        bool quitByGame = false;    // Device::Quit
    };
    // Runs until the window closes, the game quits, or `beforeFrame` (given the game time so
    // far) returns false.
    Result Run(const std::function<bool(double gameSeconds)>& beforeFrame = {});

private:
    Window& window_;
    gl::Renderer& renderer_;
    EventTranslator translator_;
};

}  // namespace engine::window
