// The headless game played by its bot, as `vornique --headless --autoplay --levels N` plays it:
// game seconds per wall second, resident memory after given boards, and the templates still
// loaded after each board (scene swap). Arg: the boards to play.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowRun.h"
#include "platform/assets/Assets.h"
#include "platform/core/ProcessMemory.h"

namespace {

double GameSecondsOf(const std::string& summary)
{
    double seconds = 0;
    const auto at = summary.find(" boards in ");
    if (at != std::string::npos) std::sscanf(summary.c_str() + at, " boards in %lf", &seconds);
    return seconds;
}

void BM_AutoplayHeadless(benchmark::State& state)
{
    const int boards = static_cast<int>(state.range(0));
    const auto data = std::filesystem::temp_directory_path() / ("vornique-bench-autoplay-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::vector<double> resident;  // after each board
        int templatesMost = 0;
        double gameSeconds = 0;
        app::GameRunOptions options;
        options.startup.dataDir = data.string();
        autoplay::AutoplayOptions bot;
        bot.boards = boards;
        bot.print = [&](const std::string& line) {
            if (line.rfind("board ", 0) == 0) {
                resident.push_back(engine::ReadResidentMemory().megabytes);
                templatesMost = std::max(templatesMost, engine::Assets::LoadedCount());
            }
            if (line.rfind("autoplay: ", 0) == 0) gameSeconds = GameSecondsOf(line);
        };
        options.autoplay = bot;
        const auto begin = std::chrono::steady_clock::now();
        const int status = app::RunHeadless(options);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(wall);
        // 5: the bot got stuck and stopped early; the figures up to there still stand.
        if (status != 0 && status != 5) state.SkipWithError(("the run ended with status " + std::to_string(status)).c_str());
        state.counters["status"] = status;
        state.counters["boards"] = static_cast<double>(resident.size());
        state.counters["game_seconds"] = gameSeconds;
        state.counters["game_s_per_wall_s"] = wall > 0 ? gameSeconds / wall : 0;
        state.counters["templates_most"] = templatesMost;
        for (std::size_t at : {std::size_t{1}, std::size_t{50}, std::size_t{100}, std::size_t{300}})
            if (resident.size() >= at) state.counters["rss_mb_" + std::to_string(at)] = resident[at - 1];
        if (!resident.empty()) state.counters["rss_mb_last"] = resident.back();
        if (resident.size() >= 300) state.counters["rss_300_over_50"] = resident[299] / resident[49];
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AutoplayHeadless)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
