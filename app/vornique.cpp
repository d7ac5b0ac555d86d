// The game. Until the window arrives it runs headless: it starts the game's scenes, runs
// frames at a fixed time step and prints a one-line summary.
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Startup.h"

namespace {

const char* kUsage =
    "usage: vornique [--headless] [--frames N] [--seed N] [--data-dir DIR]\n"
    "  --headless      run without a window or sound card (the only mode in this build)\n"
    "  --frames N      frames to run headless (default 600, ten seconds of game time)\n"
    "  --seed N        seed of the game's random source (default 1)\n"
    "  --data-dir DIR  folder for saved progress, the log and screenshots\n";

}  // namespace

int main(int argc, char** argv)
{
    app::CommandLine cl(argc, argv, {"frames", "seed", "data-dir"}, {"headless", "help"});
    const long long frames = cl.Int("frames", 600);
    const long long seed = cl.Int("seed", 1);
    if (!cl.ok() || cl.Has("help") || !cl.positionals().empty() || frames < 0) {
        if (!cl.ok()) std::cerr << "vornique: " << cl.error() << "\n";
        std::cerr << kUsage;
        return cl.Has("help") && cl.ok() ? 0 : 2;
    }

    app::StartupOptions options;
    options.dataDir = cl.Value("data-dir");
    options.seed = static_cast<std::uint64_t>(seed);
    app::Startup startup;
    if (!startup.Begin(options)) return 1;
    const app::RunSummary summary = startup.RunHeadless(frames);
    std::printf("vornique: headless run of %lld frames (%.2f s of game time), %zu objects in scene %s, seed %lld, data in %s\n",
                static_cast<long long>(summary.frames), summary.gameSeconds, summary.objects, summary.scene.c_str(),
                seed, summary.dataFolder.c_str());
    startup.End();
    return 0;
}
