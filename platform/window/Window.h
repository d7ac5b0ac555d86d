#pragma once
// The game's window on SDL2: portrait and phone-shaped, resizable, high-DPI aware, with an
// OpenGL ES 3.0 context and vsync when the display offers it. The only SDL video code of the
// game lives in this folder; the renderer sees just a current GL context.
#include <memory>
#include <string>

namespace engine::window {

struct WindowSettings {
    std::string title = "Vornique";
    int width = 540;  // in the desktop's points; the drawable may have more pixels (high DPI)
    int height = 960;
    bool vsync = true;
};

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

class Window {
public:
    enum class Failure { None, NoDisplay, NoWindow, NoGlContext };

    // None when the window cannot be opened; `failure` says which step failed and `error` why,
    // in one line. Opening leaves Screen alone, so start-up may go on beside it on another
    // thread; RefreshSize passes the window's sizes to Screen.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, Failure& failure, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the back buffer (waits for the display when vsync is on).
    void Swap();
    // Reads the window's sizes again (after opening, after a resize) and passes the drawable and
    // the display's dpi to Screen.
    void RefreshSize();
    Size windowSize() const { return window_; }      // points
    Size drawableSize() const { return drawable_; }  // pixels
    bool vsync() const { return vsync_; }
    // The display's refresh rate in Hz, 0 when unknown.
    int refreshRate() const;
    unsigned id() const;
    std::string description() const;

private:
    Window() = default;
    void ReadSizes();
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    Size window_, drawable_;
    bool vsync_ = false;
    float dpi_ = 0.f;  // 0: the display did not say
};

// Why there would be no display, checked before SDL tries: empty when one may be there.
std::string MissingDisplayReason();

}  // namespace engine::window
