#include "app/WindowRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Device.h"
#include "platform/gl/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/window/DeviceServices.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/ScriptRunner.h"
#include "platform/window/Window.h"

namespace app {
namespace {

using engine::window::InputScript;
using engine::window::ScriptRunner;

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

// Opens the sound card. Without one, the sound library below SDL prints its own complaints
// straight to stderr; those are held back so the player sees our one line about it.
void OpenAudio()
{
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    const int listener =
        engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    engine::Audio::Open(engine::AudioBackend::Auto);
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (null >= 0) ::close(null);
    engine::Log::RemoveListener(listener);
    for (const auto& [level, line] : lines) std::cerr << '[' << engine::ToString(level) << "] " << line << '\n';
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

    engine::window::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    engine::window::Window::Failure failure{};
    std::string error;
    auto window = engine::window::Window::Open(settings, failure, error);
    if (!window) {
        if (failure == engine::window::Window::Failure::NoDisplay) {
            NoDisplay(error);
            return kNoDisplay;
        }
        std::cerr << "vornique: cannot open the game window: " << error << "\n";
        return kNoWindow;
    }
    auto renderer = engine::gl::Renderer::Create({}, error);
    if (!renderer) {
        std::cerr << "vornique: the renderer cannot start: " << error << "\n";
        return kNoWindow;
    }

    Startup startup;
    if (!startup.Begin(options.startup)) return kFileProblem;
    engine::Log::Info("Window: " + window->description());
    renderer->Attach();
    renderer->InstallScreenCapture();
    OpenAudio();
    engine::window::DeviceServices services;

    engine::window::FrameLoop loop(*window, *renderer);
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
        if (runner && runner->screenshotsFailed() > 0) status = kFileProblem;
        if (bot) status = FinishBot(*bot, result.windowClosed ? "the window was closed" : "the frame limit came first");
    } else {
        status = kFileProblem;
    }

    // The scene goes first, then what drew and played it, then the window and its context.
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
