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

class Startup {
public:
    bool Begin(const StartupOptions& options);
    void End();
};

}  // namespace app
