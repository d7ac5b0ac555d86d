// vornique-promo: the cross-promotion service as a program, on 127.0.0.1.
//
//   vornique-promo [--port N] [--content DIR] [--fault NAME]
//
// The first line on stdout is the port it listens on (useful with --port 0, a free port). It
// serves until it is killed or its stdin closes, so a parent that dies takes it along.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "tools/promo/PromoService.h"

namespace {

int Usage(const std::string& problem)
{
    if (!problem.empty()) std::fprintf(stderr, "vornique-promo: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: vornique-promo [--port N] [--content DIR] [--fault NAME]\n"
                 "  --port N       port on 127.0.0.1 (default 0: a free port)\n"
                 "  --content DIR  the game's content folder, holding SisterGames (default: this build's)\n"
                 "  --fault NAME   misbehave on purpose:");
    for (const auto fault : promo::AllPromoFaults()) std::fprintf(stderr, " %s", std::string(promo::ToString(fault)).c_str());
    std::fprintf(stderr, "\n");
    return problem.empty() ? 0 : 2;
}

// Until end of file or an error: the parent has gone or let go of us.
void WaitForStdinToClose()
{
    char buffer[256];
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR)) return;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    engine::Resources::SetRoot(VQ_DEFAULT_CONTENT_DIR);
    int port = 0;
    std::filesystem::path content = engine::Resources::Root();
    promo::PromoFault fault = promo::PromoFault::None;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help") return Usage("");
        if (i + 1 >= args.size()) return Usage(flag + " needs a value, or is not a flag of this program");
        const std::string& value = args[++i];
        if (flag == "--port") {
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end || number < 0 || number > 65535) return Usage("--port must be 0 to 65535");
            port = static_cast<int>(number);
        } else if (flag == "--content") {
            content = value;
        } else if (flag == "--fault") {
            const auto parsed = promo::ParsePromoFault(value);
            if (!parsed) return Usage("unknown fault " + value);
            fault = *parsed;
        } else {
            return Usage("unknown flag " + flag);
        }
    }

    std::string error;
    auto games = promo::SisterGames::Load(content, error);
    if (!games) {
        std::fprintf(stderr, "vornique-promo: %s\n", error.c_str());
        return 1;
    }
    const std::size_t count = games->catalogue.games.size();
    auto service = promo::PromoService::Start(std::move(*games), port, error);
    if (!service) {
        std::fprintf(stderr, "vornique-promo: %s\n", error.c_str());
        return 3;
    }
    service->SetFault(fault);
    std::printf("%d\n", service->port());
    std::fflush(stdout);
    std::fprintf(stderr, "vornique-promo: %zu sister games at %s\n", count, service->serviceUrl().c_str());

    WaitForStdinToClose();
    // Nothing is kept, so there is nothing to finish: leave at once instead of waiting for
    // idle connections to time out.
    std::fflush(stderr);
    std::_Exit(0);
}
