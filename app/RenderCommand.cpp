#include "app/RenderCommand.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/CommandLine.h"
#include "assembly/BoardScene.h"
#include "assembly/HeadlessGame.h"
#include "assembly/ToolRun.h"
#include "flow/GameManager.h"
#include "platform/device/ScreenCapture.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "screens/kit/CanvasSetup.h"

namespace app {
namespace {

const char* kUsage =
    "usage: vornique-tool render (--file PATH | --number N) --out FILE.png [--mode level|boss|unblock]\n"
    "                            [--width W] [--height H] [--environment E] [--interface] [--seed N]\n"
    "  --file PATH      a level file, drawn as written\n"
    "  --number N       or the built-in level file the game picks for counter N (mirrored as the game plays it)\n"
    "  --mode M         what the file holds: level, boss or unblock (default level)\n"
    "  --out FILE.png   where the picture goes\n"
    "  --width W        picture width in pixels (default 540)\n"
    "  --height H       picture height in pixels (default 960)\n"
    "  --environment E  the environment scene, 1 to 11 (default 1)\n"
    "  --interface      draw the interface: the in-level screen over the board\n"
    "  --popup NAME     with --interface, open this popup over the board (e.g. LevelCompleteCoinReward, GameOver)\n"
    "  --reason R       the game-over reason the popup shows: HitPerson, OutOfMoves or OutOfTime\n"
    "  --after S        seconds of game time before the picture (default 0.03; 2 lets a popup's entry play)\n";

// A popup by its name; none for an unknown one.
std::optional<Manager::GeneralDataManager::Popup> PopupNamed(const std::string& name)
{
    using Popup = Manager::GeneralDataManager::Popup;
    for (int value = 1; value <= 18; ++value) {
        const auto popup = static_cast<Popup>(value);
        try {
            if (name == Manager::ToString(popup)) return popup;
        } catch (const std::exception&) {
            // not a popup's value
        }
    }
    return std::nullopt;
}

std::optional<Manager::GameOverReason> ReasonNamed(const std::string& name)
{
    if (name == "HitPerson") return Manager::GameOverReason::HitPerson;
    if (name == "OutOfMoves") return Manager::GameOverReason::OutOfMoves;
    if (name == "OutOfTime") return Manager::GameOverReason::OutOfTime;
    return std::nullopt;
}

int Run(int argc, char** argv)
{
    CommandLine cl(argc, argv,
                   {"file", "number", "mode", "out", "width", "height", "environment", "seed", "popup", "reason", "after"},
                   {"help", "interface"});
    if (cl.Has("help")) {
        std::cout << kUsage;
        return 0;
    }
    const long long width = cl.Int("width", 540), height = cl.Int("height", 960);
    const long long environment = cl.Int("environment", 1), seed = cl.Int("seed", 1), number = cl.Int("number", -1);
    const auto file = cl.Value("file"), out = cl.Value("out");
    const auto mode = ParseBoardMode(cl.Value("mode").value_or("level"));
    std::string problem = cl.error();
    if (problem.empty() && !file && number < 0) problem = "--file or --number is required";
    if (problem.empty() && !out) problem = "--out is required";
    if (problem.empty() && !mode) problem = "--mode must be level, boss or unblock";
    if (problem.empty() && (width < 16 || height < 16 || width > 8192 || height > 8192))
        problem = "--width and --height must be between 16 and 8192";
    if (problem.empty() && (environment < 1 || environment > 11)) problem = "--environment must be 1 to 11";
    if (problem.empty() && !cl.positionals().empty()) problem = "unexpected argument " + cl.positionals().front();
    const auto popup = cl.Value("popup") ? PopupNamed(*cl.Value("popup")) : std::nullopt;
    const auto reason = ReasonNamed(cl.Value("reason").value_or("HitPerson"));
    const long long afterMs = cl.Value("after") ? static_cast<long long>(std::atof(cl.Value("after")->c_str()) * 1000) : 30;
    if (problem.empty() && cl.Value("popup") && !popup) problem = "--popup names no popup: " + *cl.Value("popup");
    if (problem.empty() && !reason) problem = "--reason must be HitPerson, OutOfMoves or OutOfTime";
    if (problem.empty() && (afterMs < 0 || afterMs > 60000)) problem = "--after must be 0 to 60 seconds";
    if (!problem.empty()) {
        std::cerr << "vornique-tool render: " << problem << "\n" << kUsage;
        return 2;
    }

    std::string error;
    auto context = engine::gl::OffscreenContext::Create(error);
    if (!context) {
        std::cerr << "vornique-tool render: no offscreen GL ES 3 context: " << error << "\n";
        return 1;
    }
    GamePlay::HeadlessGame::Options options;
    options.mode = ChallengeTypeOf(*mode);
    options.levelFile = file.value_or("");
    // A file on its own is drawn as written: the second pass of each mode is not mirrored.
    options.number = number >= 0                         ? static_cast<int>(number)
                     : *mode == BoardMode::Level         ? 575
                     : *mode == BoardMode::BossChallenge ? 531
                                                         : 2;
    options.environment = static_cast<int>(environment);
    options.seed = static_cast<std::uint64_t>(seed);
    options.openScreen = cl.Has("interface");

    int status = 0;
    GamePlay::BeginToolRun();
    {
        engine::gl::RendererSettings settings;
        settings.drawInterface = cl.Has("interface");
        auto renderer = engine::gl::Renderer::Create(settings, error);
        GamePlay::HeadlessGame game;
        if (!renderer) {
            std::cerr << "vornique-tool render: the renderer cannot start: " << error << "\n";
            status = 1;
        } else if (!game.Begin(options)) {
            std::cerr << "vornique-tool render: the board was not built: " << game.failure() << "\n";
            status = 1;
        } else {
            // The interface at the game's 540 x 960 reference, scaled to the picture.
            Screens::Kit::SetUpCanvas(*game.Game().canvas->GetComponent<engine::ui::RectTransform>());
            // The game lays out at its own size; the picture's shape decides the framing.
            engine::Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
            if (popup) {
                game.Game().gameOverReason = *reason;
                game.Game().Show_Popup(*popup, true);
            }
            game.Frames(2);
            game.RunFor(static_cast<float>(afterMs) / 1000.f);
            renderer->Render(static_cast<int>(width), static_cast<int>(height));
            const auto image = renderer->Capture();
            if (!image || !engine::ScreenCapture::WritePng(*image, *out)) {
                std::cerr << "vornique-tool render: cannot write " << *out << "\n";
                status = 1;
            } else {
                const auto& stats = renderer->lastFrame();
                std::printf("vornique-tool render: %s (%lld x %lld, %d draw calls, %lld triangles)\n", out->c_str(), width,
                            height, stats.drawCalls, stats.triangles);
            }
        }
        // The scene goes before the GL objects that drew it.
        GamePlay::EndToolRun();
    }
    return status;
}

}  // namespace

ToolCommand RenderToolCommand() { return {"render", "draw a level's board to a PNG, offscreen (no display needed)", Run}; }

}  // namespace app
