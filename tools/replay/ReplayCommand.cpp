/*
 * Turns the command line into a list of cases, plays them in child processes and returns the exit
 * code. RunReplayCommand settles the content directory, the cases and the number of processes, and
 * PlayAll forks the workers, then collects their reports through one pipe each. A report is one
 * line, "+" for a win or "-" and the problem, and the parent counts cases by those lines. Problems
 * go to standard output, totals and usage errors to standard error. Bad usage gives 2, a case not
 * won or not played gives 1.
 */
#include "tools/replay/ReplayCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "tools/replay/LevelReplay.h"

#ifndef VQ_REPLAY_CONTENT_DIR
#define VQ_REPLAY_CONTENT_DIR "content"
#endif

namespace levels {

namespace {

constexpr const char* kUsage = "usage: vornique-tool replay [--all] [--dir DIR] [--jobs N] [FILE...]";

int Usage(const std::string& problem)
{
    std::cerr << "replay: " << problem << "\n" << kUsage << "\n";
    return 2;
}

std::string ProblemLine(const ReplayCase& replayCase, const std::string& why)
{
    return replayCase.path.string() + " (" + replayCase.feature + "): " + why + "\n";
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The engine keeps its world in one place per process, so the cases are shared among child
// processes, each playing every jobs-th case and writing its problem lines to a pipe.
// At least one process, and no more than there are cases when there are any.
int PlayAll(const std::vector<ReplayCase>& cases, int jobs)
{
    std::vector<std::pair<pid_t, int>> workers;
    // Text still buffered at the fork would be copied into each child and printed again by the
    // child's own flush before it exits.
    std::cout.flush();
    for (int worker = 0; worker < jobs; ++worker) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::perror("replay: pipe");
            return 1;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("replay: fork");
            return 1;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // Each case falls to exactly one worker: with 3 jobs and 8 cases, worker 0 plays 0, 3
            // and 6, worker 1 plays 1, 4 and 7, worker 2 plays 2 and 5.
            for (std::size_t i = static_cast<std::size_t>(worker); i < cases.size(); i += static_cast<std::size_t>(jobs)) {
                std::string why;
                try {
                    why = ReplayProblem(cases[i]);
                } catch (const std::exception& e) {
                    why = std::string("the game stopped: ") + e.what();
                }
                // Sent after each case rather than at the end, so results already reported survive
                // if a later case brings the process down.
                WriteAll(fds[1], why.empty() ? "+\n" : "-" + ProblemLine(cases[i], why));
            }
            ::close(fds[1]);
            // _exit skips the usual flushing and the exit handlers inherited from the parent, so
            // buffered stdio output is written out by hand.
            std::fflush(nullptr);
            ::_exit(0);
        }
        ::close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }
    int played = 0, problems = 0, lost = 0;
    for (auto [pid, fd] : workers) {
        std::string text;
        char buffer[4096];
        // Reads until end of file, which comes only when no process holds the write end; that is
        // why the parent closes its copy after the fork. The pipe is drained before waitpid
        // because a child blocked on a full pipe would never exit.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++lost;
        std::size_t start = 0;
        // Only complete lines count, so a report cut off before its newline is left among the
        // missing cases.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            ++played;
            if (text[start] == '-') {
                ++problems;
                std::cout << text.substr(start + 1, end - start) << "\n";
            }
        }
    }
    // A worker that died takes its unreported cases with it; they count as problems.
    const int missing = static_cast<int>(cases.size()) - played;
    if (missing > 0) std::cout << missing << " cases were not played: " << lost << " replay processes died\n";
    // With 10 cases, 8 reports and 1 problem among them, this prints 8 of 10 and 3 problems, and
    // the result is 1.
    std::cerr << "replayed " << played << " of " << cases.size() << " cases, " << problems + std::max(0, missing)
              << " problems\n";
    return problems == 0 && missing <= 0 ? 0 : 1;
}

}  // namespace

int RunReplayCommand(int argc, char** argv)
{
    bool all = false;
    std::filesystem::path content = VQ_REPLAY_CONTENT_DIR;
    // The variable overrides the built-in directory unless it is empty, and --dir, parsed later,
    // overrides both.
    if (const char* dir = std::getenv("VQ_CONTENT_DIR"); dir && *dir) content = dir;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--all") {
            all = true;
        } else if (arg == "--dir" || arg == "--jobs") {
            if (i + 1 >= argc) return Usage(arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--dir") {
                content = value;
            } else {
                char* end = nullptr;
                const long n = std::strtol(value.c_str(), &end, 10);
                // Text left after the number is refused, so 8x fails. A number too large for long
                // comes back as the largest long and fails the upper limit.
                if (value.empty() || *end || n < 1 || n > 256) return Usage("--jobs must be 1 to 256, not " + value);
                jobs = static_cast<int>(n);
            }
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            files.emplace_back(arg);
        }
    }
    if (all && !files.empty()) return Usage("give --all or files, not both");

    std::vector<ReplayCase> cases;
    if (!files.empty()) {
        for (const auto& path : files) {
            const auto identity = IdentifyLevelFile(path);
            if (!identity) return Usage(path.string() + " is not named as a level file (Level12.json, BossChallenge3.json, ...)");
            const auto [mode, number] = *identity;
            cases.push_back({path.filename().string(), path, mode, number, ReplayWay::Slides});
            if (mode == Mode::UnblockChallenge)
                cases.push_back({path.filename().string() + " hints", path, mode, number, ReplayWay::Hints});
        }
    } else {
        if (!std::filesystem::is_directory(content / "Data")) return Usage("no level files under " + (content / "Data").string());
        cases = all ? ReplayEverything(content) : ReplaySample(content);
    }
    // Each case reports its own problem; the game's warnings over two thousand plays would bury them.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // The outer max keeps one process even for an empty list, as PlayAll requires; 256 jobs for 15
    // cases become 15.
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(cases.size())));  // no more processes than cases
    const auto began = std::chrono::steady_clock::now();
    const int code = PlayAll(cases, jobs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cerr << "in " << static_cast<int>(seconds * 10 + 0.5) / 10.0 << " s with " << jobs << " processes\n";
    return code;
}

}  // namespace levels
