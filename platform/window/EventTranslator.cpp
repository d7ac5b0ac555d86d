/*
 * Turns SDL events into queued Input calls, and tells the caller through an Action when the window
 * was closed or resized. Buttons and keys without an entry in the two lookups give nullopt, and
 * their events are dropped. Mouse positions go through FromWindowPoint while finger positions are
 * scaled straight by the drawable, so both arrive in the same pixel space. SetSizes must be called
 * again after a resize, or positions are scaled by the old sizes.
 */
#include "platform/window/EventTranslator.h"

#include <SDL2/SDL.h>

#include "platform/input/Input.h"

namespace engine::window {
namespace {

std::optional<Key> KeyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_a: return Key::A;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return std::nullopt;
    }
}

// SDL's buttons as Input's: 0 the primary (left), 1 right, 2 middle.
std::optional<int> ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
    }
}

}  // namespace

// Scales each axis by drawable over window, then flips y. With a 540x960 window and a 1080x1920
// drawable the scale is 2, so (100, 200) becomes (200, 1920 - 400) = (200, 1520). A window side of
// zero gives a scale of 1 instead of a division by zero.
Vec2 EventTranslator::FromWindowPoint(float x, float y) const
{
    const float sx = window_.width > 0 ? float(drawable_.width) / float(window_.width) : 1.f;
    const float sy = window_.height > 0 ? float(drawable_.height) / float(window_.height) : 1.f;
    return {x * sx, float(drawable_.height) - y * sy};
}

// Undoes FromWindowPoint. The flip is in drawable pixels, so it comes before the scaling here:
// (200, 1520) gives (100, 400 / 2) = (100, 200) with the same sizes.
Vec2 EventTranslator::ToWindowPoint(Vec2 pixel) const
{
    const float sx = drawable_.width > 0 ? float(window_.width) / float(drawable_.width) : 1.f;
    const float sy = drawable_.height > 0 ? float(window_.height) / float(drawable_.height) : 1.f;
    return {pixel.x * sx, (float(drawable_.height) - pixel.y) * sy};
}

EventTranslator::Action EventTranslator::Translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) return Action::Resized;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Action::Quit;
        return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches come through the finger events; SDL's copies of them as mouse events are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID) return Action::None;
        const auto button = ButtonOf(e.button.button);
        if (!button) return Action::None;
        const Vec2 at = FromWindowPoint(float(e.button.x), float(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) Input::QueuePointerDown(at, *button);
        else Input::QueuePointerUp(at, *button);
        return Action::None;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueuePointerMove(FromWindowPoint(float(e.motion.x), float(e.motion.y)));
        return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window. Only the first finger down is the
        // pointer; others are ignored until it lifts (multi-touch is off in this game).
        const Vec2 at{e.tfinger.x * float(drawable_.width), (1.f - e.tfinger.y) * float(drawable_.height)};
        const std::int64_t finger = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) {
            // The id of the first finger stays in place, so this finger's later moves and its lift
            // fail the comparison below and queue nothing.
            if (primaryFinger_) return Action::None;
            primaryFinger_ = finger;
            Input::QueuePointerDown(at, 0);
        } else if (primaryFinger_ == finger) {
            if (e.type == SDL_FINGERMOTION) {
                Input::QueuePointerMove(at);
            } else {
                Input::QueuePointerUp(at, 0);
                primaryFinger_.reset();
            }
        }
        return Action::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key makes SDL send further key-down events; dropping them leaves one down and one
        // up for each press.
        if (e.key.repeat) return Action::None;
        const auto key = KeyOf(e.key.keysym.sym);
        if (!key) return Action::None;
        if (e.type == SDL_KEYDOWN) Input::QueueKeyDown(*key);
        else Input::QueueKeyUp(*key);
        return Action::None;
    }
    default: return Action::None;
    }
}

}  // namespace engine::window
