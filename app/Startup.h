#pragma once
// What both programs do before and after running the engine: the data folder, the log,
// the random source and the game's scenes.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct StartupOptions {
    std::optional<std::string> dataDir;
    std::uint64_t seed = 1;
};

struct RunSummary {
    long long frames = 0;
    double gameSeconds = 0;
    std::size_t objects = 0;
    std::string scene;
    std::string dataFolder;
};

class Startup {
public:
    bool Begin(const StartupOptions& options);
    RunSummary RunHeadless(long long frames);
    void End();
};

}  // namespace app
