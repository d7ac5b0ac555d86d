#pragma once
// SDL's events as the game's input: the left mouse button and the first finger on a touch
// screen are the primary pointer (button 0), Escape, Backspace and the phone's back button
// are the back key, A is the screenshot key. Positions become pixels of the drawable with the
// origin at the bottom-left. Closing the window asks the loop to stop.
#include <cstdint>
#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/window/Window.h"

union SDL_Event;

namespace engine::window {

class EventTranslator {
public:
    enum class Action { None, Quit, Resized };

    // Window points and drawable pixels differ on high-DPI screens.
    void SetSizes(Size window, Size drawable)
    {
        window_ = window;
        drawable_ = drawable;
    }
    // Queues what the event means into Input; says when the loop has more to do.
    Action Translate(const SDL_Event& event);

    // A point in window points (y down) as drawable pixels (y up).
    Vec2 FromWindowPoint(float x, float y) const;
    // The reverse, for events made up by scripts.
    Vec2 ToWindowPoint(Vec2 pixel) const;

private:
    Size window_{540, 960}, drawable_{540, 960};
    std::optional<std::int64_t> primaryFinger_;
};

}  // namespace engine::window
