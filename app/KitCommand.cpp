/*
 * Draws one page of interface samples to a PNG without a window. Run checks the options first,
 * then creates the GL context, the renderer and the canvas in that order, plays a fixed number of
 * frames, and captures a single rendered picture. It returns 0 on success or help, 1 when drawing
 * or writing fails, and 2 for bad arguments.
 */
#include "app/KitCommand.h"

#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "platform/device/ScreenCapture.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UIElement.h"
#include "assembly/ToolRun.h"
#include "screens/kit/CanvasSetup.h"
#include "screens/kit/SampleSheet.h"

namespace app {
namespace {

const char* kUsage =
    "usage: vornique-tool kit --out FILE.png [--page N] [--width W] [--height H] [--frames N]\n"
    "  --out FILE.png   where the picture goes\n"
    "  --page N         0 icons and buttons, 1 a popup frame with its pieces and a toast,\n"
    "                   2 a celebration with the board's pictures (default 0)\n"
    "  --width W        picture width in pixels (default 540)\n"
    "  --height H       picture height in pixels (default 960)\n"
    "  --frames N       frames of 1/60 s the page plays before the picture is taken (default 36)\n";

int Run(int argc, char** argv)
{
    CommandLine cl(argc, argv, {"out", "page", "width", "height", "frames"}, {"help"});
    // Help is looked at before errors, but parsing stops at the first bad option: "--help --bogus"
    // prints the usage, while "--bogus --help" reports the unknown option.
    if (cl.Has("help")) {
        std::cout << kUsage;
        return 0;
    }
    // The numbers are read before cl.error() is copied below, so that a value such as "--width
    // abc" is reported too.
    const long long width = cl.Int("width", 540), height = cl.Int("height", 960), page = cl.Int("page", 0);
    const long long frames = cl.Int("frames", 36);
    const auto out = cl.Value("out");
    // Each later check runs only while this is empty, so the first problem found is the one shown.
    std::string problem = cl.error();
    if (problem.empty() && !out) problem = "--out is required";
    if (problem.empty() && (page < 0 || page >= Screens::Kit::kSampleSheetPages))
        problem = "--page must be 0 to " + std::to_string(Screens::Kit::kSampleSheetPages - 1);
    // The upper limits also mean that the casts to int further down lose nothing.
    if (problem.empty() && (width < 16 || height < 16 || width > 8192 || height > 8192))
        problem = "--width and --height must be between 16 and 8192";
    if (problem.empty() && (frames < 1 || frames > 3600)) problem = "--frames must be 1 to 3600";
    if (problem.empty() && !cl.positionals().empty()) problem = "unexpected argument " + cl.positionals().front();
    if (!problem.empty()) {
        std::cerr << "vornique-tool kit: " << problem << "\n" << kUsage;
        return 2;
    }

    std::string error;
    // Declared outside the block below, so the context outlives the renderer that draws with it.
    auto context = engine::gl::OffscreenContext::Create(error);
    if (!context) {
        std::cerr << "vornique-tool kit: no offscreen GL ES 3 context: " << error << "\n";
        return 1;
    }
    int status = 0;
    // Paired with EndToolRun. Failures after this point set status instead of returning, so that
    // the closing call is reached on each path.
    GamePlay::BeginToolRun();
    {
        auto renderer = engine::gl::Renderer::Create({}, error);
        if (!renderer) {
            std::cerr << "vornique-tool kit: the renderer cannot start: " << error << "\n";
            status = 1;
        } else {
            // The screen size is set before the canvas is built and laid out.
            engine::Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
            auto& canvas = engine::ui::CreateElement("Canvas");
            Screens::Kit::SetUpCanvas(canvas);
            Screens::Kit::BuildSampleSheet(canvas, static_cast<int>(page));
            // A fixed step makes the page's time depend on the frame count alone, not on the speed
            // of the machine: 36 frames play 0.6 s and the limit of 3600 plays 60 s.
            constexpr float kFrame = 1.f / 60.f;
            for (long long i = 0; i < frames; ++i) engine::Engine::Get().Frame(kFrame);
            renderer->Render(static_cast<int>(width), static_cast<int>(height));
            const auto image = renderer->Capture();
            if (!image || !engine::ScreenCapture::WritePng(*image, *out)) {
                std::cerr << "vornique-tool kit: cannot write " << *out << "\n";
                status = 1;
            } else {
                std::printf("vornique-tool kit: page %lld in %s (%lld x %lld, %d draw calls)\n", page, out->c_str(), width,
                            height, renderer->lastFrame().drawCalls);
            }
        }
        // Runs while the renderer still exists; it is destroyed at the end of this block.
        GamePlay::EndToolRun();
    }
    return status;
}

}  // namespace

ToolCommand KitToolCommand() { return {"kit", "draw a page of the interface kit to a PNG, offscreen", Run}; }

}  // namespace app
