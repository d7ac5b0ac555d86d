#include "app/WindowRun.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "flow/SplashScreenController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Device.h"
#include "platform/gl/FontLibrary.h"
#include "platform/gl/Renderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/window/DeviceServices.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/ScriptRunner.h"
#include "platform/window/Window.h"

namespace app {
namespace {

using engine::window::InputScript;
using engine::window::ScriptRunner;

// Taken while the program is set up, before main: start-up is measured from here.
const auto kProgramStart = std::chrono::steady_clock::now();

double CpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double MillisecondsSinceStart()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
}

constexpr int kPlayed = 0, kFileProblem = 1, kBadScript = 2, kNoDisplay = 3, kNoWindow = 4;

std::optional<InputScript> LoadScript(const GameRunOptions& options, int& status)
{
    if (!options.script) return std::nullopt;
    InputScript script = InputScript::Load(*options.script);
    if (!script.ok()) {
        for (const auto& e : script.errors()) std::cerr << "vornique: " << e << "\n";
        status = kBadScript;
        return std::nullopt;
    }
    return script;
}

void NoDisplay(const std::string& why)
{
    std::cerr << "vornique: no display found (" << why << ").\n"
              << "  To play without a window:      vornique --headless\n"
              << "  To play in a virtual display:  xvfb-run -a vornique\n";
}

// Opens the sound card once the first frame is on screen, on a worker thread: on a machine
// without one the sound system waits about 100 ms before it gives up. Meanwhile the sound library
// below SDL prints its own complaints straight to stderr; those are held back (and our log lines
// of that time kept and printed after) so the player sees our one line about it.
void OpenAudioSoon()
{
    struct HeldBack {
        std::vector<std::pair<engine::LogLevel, std::string>> lines;
        int listener = 0, saved = -1;
    };
    auto held = std::make_shared<HeldBack>();
    held->listener = engine::Log::AddListener(
        [held](engine::LogLevel level, std::string_view line) { held->lines.emplace_back(level, line); });
    std::fflush(stderr);
    held->saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (held->saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
    engine::Audio::OpenInBackground(engine::AudioBackend::Auto, [held] {
        std::fflush(stderr);
        if (held->saved >= 0) {
            ::dup2(held->saved, STDERR_FILENO);
            ::close(held->saved);
        }
        engine::Log::RemoveListener(held->listener);
        for (const auto& [level, line] : held->lines) std::cerr << '[' << engine::ToString(level) << "] " << line << '\n';
    });
}

// The bot's summary, and the run's exit status from it.
int FinishBot(autoplay::Autoplay& bot, const std::string& cutShort)
{
    bot.Finish(bot.finished() ? std::string() : cutShort);
    return bot.ExitStatus();
}

bool BuildRequestedBoard(const GameRunOptions& options)
{
    if (!options.board) return true;
    std::string error;
    if (UseLevelFile(*options.board, error)) return true;
    std::cerr << "vornique: " << error << "\n";
    engine::Log::Error(error);
    return false;
}

}  // namespace

int RunWindowed(const GameRunOptions& options)
{
    int status = kPlayed;
    auto script = LoadScript(options, status);
    if (status != kPlayed) return status;
    if (const std::string why = engine::window::MissingDisplayReason(); !why.empty()) {
        NoDisplay(why);
        return kNoDisplay;
    }

    // Opening the window and its GL context takes about 100 ms, most of it the driver's loading.
    // The rest of start-up needs neither, so it runs beside it on another thread: the data
    // folder and log, the content, the start-up scene, the interface's fonts and the glyphs its
    // first frame shows. Neither side touches what the other does until the join: the window
    // leaves Screen alone until RefreshSize, and the scene is laid out for the size asked for,
    // which is the window's own unless the display scales it.
    engine::Screen::SetSize(options.width, options.height);
    Startup startup;
    auto fonts = std::make_unique<engine::gl::FontLibrary>();
    auto begun = std::async(std::launch::async, [&startup, &options, &fonts] {
        fonts->InstallTextMetrics();
        if (!startup.Begin(options.startup)) return false;
        for (const engine::ui::Text* text : engine::FindObjectsOfType<engine::ui::Text>()) fonts->Prepare(*text);
        return true;
    });

    engine::window::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    engine::window::Window::Failure failure{};
    std::string error;
    auto window = engine::window::Window::Open(settings, failure, error);
    const bool started = begun.get();
    if (!window) {
        if (started) startup.End();
        if (failure == engine::window::Window::Failure::NoDisplay) {
            NoDisplay(error);
            return kNoDisplay;
        }
        std::cerr << "vornique: cannot open the game window: " << error << "\n";
        return kNoWindow;
    }
    if (!started) return kFileProblem;
    window->RefreshSize();
    auto renderer = engine::gl::Renderer::Create({}, std::move(fonts), error);
    if (!renderer) {
        startup.End();
        std::cerr << "vornique: the renderer cannot start: " << error << "\n";
        return kNoWindow;
    }

    engine::Log::Info("Window: " + window->description());
    renderer->Attach();
    renderer->InstallScreenCapture();
    // On a slow GPU it gives up some of the look to keep the frame rate.
    renderer->AdaptQuality();
    engine::window::DeviceServices services;

    engine::window::FrameLoop loop(*window, *renderer);
    if (options.stats) loop.ShowStats();
    std::optional<std::chrono::steady_clock::time_point> firstShown;
    loop.OnFirstFrameShown([&firstShown] {
        firstShown = std::chrono::steady_clock::now();
        char line[120];
        std::snprintf(line, sizeof line, "Window: the first frame was on screen %.0f ms after start (%.0f ms of CPU)",
                      MillisecondsSinceStart(), CpuMilliseconds());
        engine::Log::Info(line);
        OpenAudioSoon();
    });
    // The home screen takes input once the splash is gone: how long that took against its design.
    const int splashClosed = Manager::SplashScreenController::onSplashClosed.AddListener([&firstShown] {
        const auto* splash = engine::FindObjectOfType<Manager::SplashScreenController>(true);
        if (!firstShown || !splash) return;
        char line[160];
        std::snprintf(line, sizeof line, "Window: the splash closed %.0f ms after the first frame (designed: %.0f ms)",
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *firstShown).count(),
                      splash->showSeconds * 1000.0);
        engine::Log::Info(line);
    });
    const auto inject = [&loop](const engine::window::ScriptEvent& e) { loop.Inject(e); };
    std::unique_ptr<ScriptRunner> runner;
    if (script) runner = std::make_unique<ScriptRunner>(std::move(*script), inject);
    std::unique_ptr<autoplay::Autoplay> bot;
    if (options.autoplay) bot = std::make_unique<autoplay::Autoplay>(*options.autoplay, inject);

    engine::window::FrameLoop::Result result;
    if (BuildRequestedBoard(options)) {
        long long frames = 0;
        result = loop.Run([&](double gameSeconds) {
            if (options.frames && frames >= *options.frames) return false;
            ++frames;
            return (!runner || runner->Advance(gameSeconds)) && (!bot || bot->Advance(gameSeconds));
        });
        std::printf("vornique: %lld frames (%.2f s) in a %s%s\n", result.frames, result.gameSeconds,
                    window->description().c_str(), result.windowClosed ? ", closed by the player" : "");
        if (!result.stats.empty()) std::printf("vornique: %s\n", result.stats.c_str());
        if (runner && runner->screenshotsFailed() > 0) status = kFileProblem;
        if (bot) status = FinishBot(*bot, result.windowClosed ? "the window was closed" : "the frame limit came first");
    } else {
        status = kFileProblem;
    }

    // The scene goes first, then what drew and played it, then the window and its context.
    Manager::SplashScreenController::onSplashClosed.RemoveListener(splashClosed);
    bot.reset();
    startup.End();
    engine::Audio::Close();
    renderer.reset();
    return status;
}

int RunHeadless(const GameRunOptions& options)
{
    int status = kPlayed;
    auto script = LoadScript(options, status);
    if (status != kPlayed) return status;
    Startup startup;
    if (!startup.Begin(options.startup)) return kFileProblem;
    if (!BuildRequestedBoard(options)) {
        startup.End();
        return kFileProblem;
    }
    std::unique_ptr<ScriptRunner> runner;
    if (script) runner = std::make_unique<ScriptRunner>(std::move(*script), ScriptRunner::InputFeed());
    std::unique_ptr<autoplay::Autoplay> bot;
    if (options.autoplay) bot = std::make_unique<autoplay::Autoplay>(*options.autoplay, ScriptRunner::InputFeed());
    // The bot plays until its boards are done; other runs last ten seconds of game time.
    const long long frames = options.frames.value_or(bot ? std::numeric_limits<long long>::max() : 600);
    constexpr float kFrame = 1.f / 60.f;
    long long ran = 0;
    double seconds = 0;
    while (ran < frames && !engine::Device::quitRequested() && (!runner || runner->Advance(seconds)) &&
           (!bot || bot->Advance(seconds))) {
        engine::Engine::Get().Frame(kFrame);
        ++ran;
        seconds += kFrame;
    }
    if (bot) status = FinishBot(*bot, "the frame limit came first");
    std::printf("vornique: headless run of %lld frames (%.2f s of game time), %zu objects in scene %s, seed %llu, data in %s\n",
                ran, seconds, engine::Engine::Get().objects().size(), engine::Engine::Get().activeSceneName().c_str(),
                static_cast<unsigned long long>(options.startup.seed), engine::DataFolder::Current().string().c_str());
    bot.reset();
    startup.End();
    return status;
}

}  // namespace app
