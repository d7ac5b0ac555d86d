/*
 * Opens the game's window and GL context in a fixed order and reports which step stopped it.
 * Window::Open sets `failure` to the name of each step before trying it, so an early return
 * already carries the right reason, and resets it to None once the context is current. Sizes are
 * kept in two members that ReadSizes fills. Open only stores them, while RefreshSize also hands
 * the drawable size and dpi to Screen, so a caller must use RefreshSize before relying on Screen.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine::window {

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

std::string MissingDisplayReason()
{
#if defined(__linux__) && !defined(__ANDROID__)
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Only the x11 and wayland drivers, or an unset one, need a display variable. With
    // SDL_VIDEODRIVER=dummy the check is skipped and SDL decides for itself.
    const bool desktopDriver = !driver || !*driver || std::string(driver) == "x11" || std::string(driver) == "wayland";
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (desktopDriver && (!x || !*x) && (!wayland || !*wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
    return {};
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, Failure& failure, std::string& error)
{
    // The Window owns whatever has been made so far, so each early return below lets the
    // destructor free a half-opened one.
    std::unique_ptr<Window> w(new Window());
    w->sdl_ = std::make_unique<Sdl>();
    failure = Failure::NoDisplay;
    // The assignment also clears any text the caller left in `error` when a display may be there.
    if (error = MissingDisplayReason(); !error.empty()) return nullptr;

    // The pointer is the mouse or the first finger, never both for one touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }

    failure = Failure::NoWindow;
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn offscreen with their own depth and multisampling, then copied here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    w->sdl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                       settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->sdl_->window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->sdl_->window, 180, 320);

    failure = Failure::NoGlContext;
    w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
    if (!w->sdl_->context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->sdl_->window, w->sdl_->context);
    // vsync_ records what the driver accepted, not what was asked for: a refused interval leaves
    // it false.
    w->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    failure = Failure::None;

    float dpi = 0.f;
    // When the query fails dpi_ stays 0, and RefreshSize then leaves Screen's dpi as it was.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->sdl_->window), &dpi, nullptr, nullptr) == 0 && dpi > 0.f) w->dpi_ = dpi;
    w->ReadSizes();
    return w;
}

Window::~Window()
{
    if (!sdl_) return;
    // The context goes before the window it was created for. Either may be null if Open stopped
    // early.
    if (sdl_->context) SDL_GL_DeleteContext(sdl_->context);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    // SDL's video stays up until the process ends: quitting it unloads the GL driver and drops
    // SDL's D-Bus link, neither of which gives back all it took, and a later window reuses it.
}

void Window::Swap() { SDL_GL_SwapWindow(sdl_->window); }

void Window::ReadSizes()
{
    SDL_GetWindowSize(sdl_->window, &window_.width, &window_.height);
    SDL_GL_GetDrawableSize(sdl_->window, &drawable_.width, &drawable_.height);
}

void Window::RefreshSize()
{
    ReadSizes();
    Screen::SetSize(drawable_.width, drawable_.height);
    if (dpi_ > 0.f) Screen::SetDpi(dpi_);
}

int Window::refreshRate() const
{
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(sdl_->window), &mode) != 0) return 0;
    return mode.refresh_rate;
}

unsigned Window::id() const { return SDL_GetWindowID(sdl_->window); }

std::string Window::description() const
{
    return std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + " window " +
           std::to_string(window_.width) + " x " + std::to_string(window_.height) + " (" + std::to_string(drawable_.width) +
           " x " + std::to_string(drawable_.height) + " pixels), vsync " + (vsync_ ? "on" : "off");
}

}  // namespace engine::window
