/*
 * Turns queued pointer and key events into state that stays steady for a frame. The Queue
 * functions only append to a list; a handler in the engine's input phase replays it into the held,
 * down and up flags, which the getters read. All of it lives in one shared state, which also
 * stores the screen settings.
 */
#include "platform/input/Input.h"

#include <array>

#include "platform/scene/Engine.h"

namespace engine {
namespace {

constexpr int kButtons = 3;

struct Event {
    enum Kind { Down, Up, Move, KeyDown, KeyUp } kind;
    Vec2 position{};
    int button = 0;
    Key key = Key::Escape;
};

struct State {
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld{}, keyDown{}, keyUp{};
    Vec2 position{};
    std::vector<Event> queue;
    bool multiTouch = false;
    bool installed = false;

    int width = 540, height = 960;
    float dpi = 160.f;
    int targetFrameRate = -1;
};

State& S()
{
    static State state;
    return state;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
std::size_t K(Key k) { return static_cast<std::size_t>(k); }

}  // namespace

void Input::Install()
{
    auto& s = S();
    // Registering twice would run ApplyQueued twice a frame, and the second run would wipe the
    // down and up flags set by the first.
    if (s.installed) return;
    s.installed = true;
    Engine::Get().AddPhaseHandler(FramePhase::Input, [] { Input::ApplyQueued(); });
    Engine::Get().AddResetHandler([] { Input::Clear(); });
}

// An unknown button reads as false and never reaches the array.
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[static_cast<std::size_t>(b)]; }
Vec2 Input::mousePosition() { return S().position; }
bool Input::GetKeyDown(Key k) { return k < Key::Count && S().keyDown[K(k)]; }
bool Input::GetKeyUp(Key k) { return k < Key::Count && S().keyUp[K(k)]; }
bool Input::GetKey(Key k) { return k < Key::Count && S().keyHeld[K(k)]; }

bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::QueuePointerDown(Vec2 p, int button)
{
    // Without the handlers nothing would empty the queue, so each Queue function installs them
    // first.
    Install();
    S().queue.push_back({Event::Down, p, button});
}

void Input::QueuePointerUp(Vec2 p, int button)
{
    Install();
    S().queue.push_back({Event::Up, p, button});
}

void Input::QueuePointerMove(Vec2 p)
{
    Install();
    S().queue.push_back({Event::Move, p});
}

void Input::QueueKeyDown(Key key)
{
    Install();
    S().queue.push_back({Event::KeyDown, {}, 0, key});
}

void Input::QueueKeyUp(Key key)
{
    Install();
    S().queue.push_back({Event::KeyUp, {}, 0, key});
}

void Input::ApplyQueued()
{
    auto& s = S();
    // Down and up flags last one frame, while held flags stay until a release or Clear.
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    auto queue = std::move(s.queue);
    // A moved-from vector has no guaranteed contents; clearing it makes it surely empty.
    s.queue.clear();
    for (const Event& e : queue) {
        const auto b = static_cast<std::size_t>(e.button);
        switch (e.kind) {
        case Event::Down:
            if (!ValidButton(e.button)) break;
            s.position = e.position;
            // A press and release queued in the same frame leave down and up both true and held
            // false, so a quick tap is still seen.
            s.down[b] = true;
            s.held[b] = true;
            break;
        case Event::Up:
            if (!ValidButton(e.button)) break;
            s.position = e.position;
            s.up[b] = true;
            s.held[b] = false;
            break;
        case Event::Move: s.position = e.position; break;
        case Event::KeyDown:
            if (e.key >= Key::Count) break;
            s.keyDown[K(e.key)] = true;
            s.keyHeld[K(e.key)] = true;
            break;
        case Event::KeyUp:
            if (e.key >= Key::Count) break;
            s.keyUp[K(e.key)] = true;
            s.keyHeld[K(e.key)] = false;
            break;
        }
    }
}

void Input::Clear()
{
    // The installed flag is kept, as the engine handlers stay registered; multi-touch is kept too.
    auto& s = S();
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.queue.clear();
    s.position = {};
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
// Input::Clear does not touch the size, so it survives an engine reset.
void Screen::SetSize(int width, int height)
{
    S().width = width;
    S().height = height;
}
float Screen::dpi() { return S().dpi; }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
int Screen::targetFrameRate() { return S().targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

}  // namespace engine
