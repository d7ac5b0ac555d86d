// Resident memory of the headless game binary, as `vornique --headless` runs it by default (600
// frames, the cross-promotion service started and asked): each iteration starts the program and
// takes the most it was resident from the kernel when it ends. The program itself, not this
// one: a process forked from here would not fault in the libraries' pages the same way.
// Arg: frames to run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int status = -1;
    double peakMegabytes = 0;
};

Outcome Run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
            outcome.status = WEXITSTATUS(status);
            outcome.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return outcome;
}

void BM_HeadlessGameResident(benchmark::State& state)
{
    const auto data = std::filesystem::temp_directory_path() / ("vornique-bench-memory-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const Outcome outcome =
            Run({VQ_GAME_PROGRAM, "--headless", "--frames", std::to_string(state.range(0)), "--data-dir", data.string()});
        if (outcome.status != 0) {
            state.SkipWithError(("the game ended with status " + std::to_string(outcome.status)).c_str());
            break;
        }
        state.counters["rss_mb_peak"] = outcome.peakMegabytes;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessGameResident)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
