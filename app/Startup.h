#pragma once
// What both programs do before and after running the engine: the data folder, the log,
// the random source, the game's scenes and, for the game, its cross-promotion service.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

struct StartupOptions {
    std::optional<std::string> dataDir;
    std::uint64_t seed = 1;
    // The game runs its own cross-promotion service on 127.0.0.1 and lists our games from it.
    bool promoService = false;
};

class PromoServiceProcess;

class Startup {
public:
    Startup();
    ~Startup();

    bool Begin(const StartupOptions& options);
    void End();

private:
    std::unique_ptr<PromoServiceProcess> promo_;
};

}  // namespace app
