/*
 * Runs the game frame by frame: each round of Run calls beforeFrame, drains the SDL queue through
 * the translator, runs one engine frame, presents and swaps it, then waits for the next start.
 * Events that Inject pushes from beforeFrame are polled in the same round, so they are in Input
 * before that round's engine frame. The time a frame took goes to the renderer, which may change
 * its quality level, and to the overlay once ShowStats has made one. The translator needs the
 * window's current sizes, so the constructor and the resize case both set them.
 */
#include "platform/window/FrameLoop.h"

#include <SDL2/SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <thread>
#include <utility>

#include "platform/device/Device.h"
#include "platform/gl/Renderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/window/FramePacing.h"
#include "platform/window/StatsOverlay.h"

namespace engine::window {
namespace {

// Maps back what the translator's KeyOf maps forward, so an injected key leaves Translate as the
// same Key. Where two SDL keys share one Key, one of them is picked: Enter goes out as
// SDLK_RETURN, not SDLK_KP_ENTER.
SDL_Keycode KeycodeOf(Key key)
{
    switch (key) {
    case Key::Escape: return SDLK_ESCAPE;
    case Key::Backspace: return SDLK_BACKSPACE;
    case Key::A: return SDLK_a;
    case Key::Space: return SDLK_SPACE;
    case Key::Enter: return SDLK_RETURN;
    case Key::Left: return SDLK_LEFT;
    case Key::Right: return SDLK_RIGHT;
    case Key::Up: return SDLK_UP;
    case Key::Down: return SDLK_DOWN;
    case Key::Count: break;
    }
    return SDLK_UNKNOWN;
}

// After a scene swap or a change of render quality much of the heap has just been freed (the
// last board, buffers of another size), mostly below memory still in use, where the allocator
// keeps it; this hands those pages back.
void ReleaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

FrameLoop::FrameLoop(Window& window, gl::Renderer& renderer) : window_(window), renderer_(renderer)
{
    translator_.SetSizes(window.windowSize(), window.drawableSize());
    // A swap that waits for a display slower than 60 Hz takes its whole period however fast the
    // GPU is: aim the quality at that period, not at a frame rate the display cannot show.
    const int refresh = window.refreshRate();
    // At 30 Hz the budget becomes 1/30 s, about 33 ms. At 60 Hz and up, without vsync, or with a
    // rate of 0, the renderer keeps the budget it has.
    if (window.vsync() && refresh > 0 && refresh < 60) renderer.SetFrameBudget(1.0 / refresh);
}

FrameLoop::~FrameLoop() = default;

void FrameLoop::ShowStats()
{
    if (!stats_) stats_ = std::make_unique<StatsOverlay>();
}

void FrameLoop::Inject(const ScriptEvent& e)
{
    // The zeroes matter to Translate: with `which` at 0 the event is not taken for SDL's mouse
    // copy of a touch, and with `repeat` at 0 a key is not dropped as a repeat.
    SDL_Event event{};
    const Size d = window_.drawableSize();
    const Vec2 point = translator_.ToWindowPoint(e.position * Vec2{float(d.width), float(d.height)});
    const auto x = static_cast<Sint32>(point.x), y = static_cast<Sint32>(point.y);
    switch (e.kind) {
    case ScriptEvent::Kind::PointerDown:
    case ScriptEvent::Kind::PointerUp:
        event.type = e.kind == ScriptEvent::Kind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window_.id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = e.kind == ScriptEvent::Kind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        break;
    case ScriptEvent::Kind::PointerMove:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window_.id();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        break;
    case ScriptEvent::Kind::KeyDown:
    case ScriptEvent::Kind::KeyUp:
        event.type = e.kind == ScriptEvent::Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window_.id();
        event.key.state = e.kind == ScriptEvent::Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = KeycodeOf(e.key);
        event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
        break;
    // Screenshot and Quit are no input, so nothing is pushed for them.
    default: return;
    }
    SDL_PushEvent(&event);
}

FrameLoop::Result FrameLoop::Run(const std::function<bool(double)>& beforeFrame)
{
    using Clock = std::chrono::steady_clock;
    Result result;
    Input::Install();
    auto last = Clock::now();
    const auto origin = last;
    double slot = 0;  // when this frame was due to start, in seconds from origin
    bool firstFrame = true;
    std::string scene = Engine::Get().activeSceneName();
    for (;;) {
        const auto frameStart = Clock::now();
        if (beforeFrame && !beforeFrame(result.gameSeconds)) break;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            switch (translator_.Translate(event)) {
            // This break leaves the switch, not the polling: the rest of the queue is still
            // drained, and the loop ends after it without another engine frame.
            case EventTranslator::Action::Quit: result.windowClosed = true; break;
            case EventTranslator::Action::Resized:
                window_.RefreshSize();
                translator_.SetSizes(window_.windowSize(), window_.drawableSize());
                break;
            case EventTranslator::Action::None: break;
            }
        }
        if (result.windowClosed) break;

        const double interval = std::chrono::duration<double>(frameStart - last).count();
        // `last` was taken just before the loop, so the first interval is close to zero; the first
        // frame is given 1/60 s instead.
        const float dt = firstFrame ? 1.f / 60.f : FramePacing::FrameTime(interval);
        firstFrame = false;
        last = frameStart;
        Engine::Get().Frame(dt);
        ++result.frames;
        result.gameSeconds += dt;
        const Size d = window_.drawableSize();
        renderer_.Present(0, d.width, d.height);
        window_.Swap();
        // The swap waits for the frame's pixels, so this is what the frame cost; the renderer
        // picks its quality from it.
        const double busy = std::chrono::duration<double>(Clock::now() - frameStart).count();
        // Read before and after FrameShown, which may change the level. A renderer without a
        // quality ladder counts as 0 both times.
        const int quality = renderer_.quality() ? renderer_.quality()->level() : 0;
        renderer_.FrameShown(busy);
        const int qualityNow = renderer_.quality() ? renderer_.quality()->level() : 0;
        if (qualityNow != quality || Engine::Get().activeSceneName() != scene) {
            scene = Engine::Get().activeSceneName();
            ReleaseFreedMemory();
        }
        if (stats_) stats_->FrameShown(renderer_, busy, interval);
        // The member is emptied before the callback runs, so later frames find nothing to call.
        if (firstFrameShown_) std::exchange(firstFrameShown_, nullptr)();
        if (Device::quitRequested()) {
            result.quitByGame = true;
            break;
        }

        const double period = FramePacing::MinimumPeriod(Screen::targetFrameRate(), window_.vsync(), window_.refreshRate());
        const auto seconds = [&origin](Clock::time_point t) { return std::chrono::duration<double>(t - origin).count(); };
        // With a period of 0 the swap does the pacing and the slot just follows the clock. If the
        // game sets a frame rate later, the slots then go on from the present and not from an old
        // start.
        slot = period > 0 ? FramePacing::NextStart(slot, seconds(Clock::now()), period) : seconds(Clock::now());
        const auto due = origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(slot));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    if (stats_) result.stats = stats_->Summary(renderer_);
    return result;
}

}  // namespace engine::window
