#include "tools/levels/LevelSet.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "tools/levels/RegularGenerator.h"
#include "tools/levels/UnblockGenerator.h"

namespace levels {

void ParallelFor(int count, int threads, const std::function<void(int)>& work)
{
    std::atomic<int> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    // A failure stops the rest of the work and reaches the caller once every thread has ended.
    const auto run = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failing);
                if (!failure) failure = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::max(1, threads); ++t) helpers.emplace_back(run);
    run();
    for (auto& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}

int DefaultThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::string GeneratedText(std::uint64_t seed, Mode mode, int number)
{
    switch (mode) {
        case Mode::Level: return LevelText(GenerateLevel(seed, number).level);
        case Mode::BossChallenge: return LevelText(GenerateBoss(seed, number).level);
        case Mode::UnblockChallenge: return UnblockText(GenerateUnblock(seed, number).challenge);
    }
    return {};
}

std::vector<GeneratedFile> GenerateAll(std::uint64_t seed, int threads)
{
    std::vector<GeneratedFile> files;
    for (Mode mode : kModes)
        for (int number = 0; number < FileCount(mode); ++number) files.push_back({mode, number, {}});
    const auto slot = [&](Mode mode, int number) -> GeneratedFile& {
        const int offset = mode == Mode::Level ? 0 : mode == Mode::BossChallenge ? FileCount(Mode::Level) : FileCount(Mode::Level) + FileCount(Mode::BossChallenge);
        return files[static_cast<std::size_t>(offset + number)];
    };

    // The unblock groups take longest: they go first, so the short jobs fill in behind them.
    struct Job {
        Mode mode;
        int number;  // for unblock challenges, the group
    };
    std::vector<std::vector<UnblockChoices>> groups(static_cast<std::size_t>(UnblockGroups()));
    std::vector<Job> jobs;
    for (int group = UnblockGroups() - 1; group >= 0; --group) jobs.push_back({Mode::UnblockChallenge, group});
    for (int number = 0; number < kBossFiles; ++number) jobs.push_back({Mode::BossChallenge, number});
    for (int number = 0; number < kLevelFiles; ++number) jobs.push_back({Mode::Level, number});

    ParallelFor(static_cast<int>(jobs.size()), threads, [&](int index) {
        const Job& job = jobs[static_cast<std::size_t>(index)];
        if (job.mode == Mode::UnblockChallenge) {
            groups[static_cast<std::size_t>(job.number)] = UnblockGroupChoices(seed, job.number);
        } else {
            slot(job.mode, job.number).text = GeneratedText(seed, job.mode, job.number);
        }
    });
    for (const auto& result : ChooseUnblocks(groups)) slot(Mode::UnblockChallenge, result.number).text = UnblockText(result.challenge);
    return files;
}

}  // namespace levels
