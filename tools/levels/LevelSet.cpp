/*
 * Makes the text of the level files in memory, spread over threads. GenerateAll lays out one slot
 * per file, lists the jobs and runs them through ParallelFor. Levels and boss challenges are
 * finished within their own job; unblock challenges are chosen afterwards on the calling thread,
 * once the searches are all done. Jobs need no lock for their results, because each writes to its
 * own element of a container sized beforehand.
 */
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
        // Each index is handed out once, and a thread takes the next as soon as it is free, so
        // long jobs do not hold up the others.
        for (int i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failing);
                if (!failure) failure = std::current_exception();
                // Pushes the counter to the end, so threads find nothing more to take; work
                // already begun still runs to its end.
                next = count;
            }
        }
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the caller is a worker too: 4 threads start 3 helpers, and 0 or less
    // leaves the caller alone.
    for (int t = 1; t < std::max(1, threads); ++t) helpers.emplace_back(run);
    run();
    // Joining comes before the rethrow, since the helpers use this function's locals and a thread
    // destroyed unjoined ends the program.
    for (auto& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}

// hardware_concurrency may return 0 when the count is unknown.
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
        // Relies on the order files was filled in: boss 3 sits at 575 + 3 = 578, unblock 0 at 575
        // + 530 = 1105.
        const int offset = mode == Mode::Level           ? 0
                           : mode == Mode::BossChallenge ? FileCount(Mode::Level)
                                                         : FileCount(Mode::Level) + FileCount(Mode::BossChallenge);
        return files[static_cast<std::size_t>(offset + number)];
    };

    // The unblock searches take longest, the pool's long ones most: they go first, so the short
    // jobs fill in behind them.
    struct Job {
        Mode mode;
        int number;     // -1: a search of the unblock pool
        int climb = 0;  // unblock searches only
    };
    std::vector<Job> jobs;
    UnblockClimbs pool(static_cast<std::size_t>(kUnblockPool));
    for (int climb = 0; climb < kUnblockPool; ++climb) jobs.push_back({Mode::UnblockChallenge, -1, climb});
    std::vector<UnblockClimbs> climbs(static_cast<std::size_t>(kUnblockFiles));
    std::vector<Job> own;
    for (int number = 0; number < kUnblockFiles; ++number) {
        const UnblockTarget target = UnblockTargetFor(number);
        // Sized before any thread starts, as resizing during the run would move elements under
        // other jobs.
        climbs[static_cast<std::size_t>(number)].resize(static_cast<std::size_t>(target.climbs));
        for (int climb = 0; climb < target.climbs; ++climb) own.push_back({Mode::UnblockChallenge, number, climb});
    }
    // Targets with more steps go first; the stable sort keeps number and climb order among equals.
    std::stable_sort(own.begin(), own.end(), [](const Job& a, const Job& b) {
        return UnblockTargetFor(a.number).steps > UnblockTargetFor(b.number).steps;
    });
    jobs.insert(jobs.end(), own.begin(), own.end());
    for (int number = 0; number < kBossFiles; ++number) jobs.push_back({Mode::BossChallenge, number});
    for (int number = 0; number < kLevelFiles; ++number) jobs.push_back({Mode::Level, number});

    ParallelFor(static_cast<int>(jobs.size()), threads, [&](int index) {
        const Job& job = jobs[static_cast<std::size_t>(index)];
        if (job.mode != Mode::UnblockChallenge) slot(job.mode, job.number).text = GeneratedText(seed, job.mode, job.number);
        else if (job.number < 0) pool[static_cast<std::size_t>(job.climb)] = UnblockPoolClimb(seed, job.climb);
        else
            climbs[static_cast<std::size_t>(job.number)][static_cast<std::size_t>(job.climb)] =
                UnblockClimb(seed, job.number, job.climb);
    });
    std::vector<UnblockChoices> choices;
    // The choices are listed in play order rather than by file number.
    for (int order = 1; order <= kUnblockFiles; ++order) {
        const int number = UnblockNumberOfOrder(order);
        choices.push_back(UnblockChoicesOf(number, climbs[static_cast<std::size_t>(number)], pool));
    }
    for (const auto& result : ChooseUnblocks(choices))
        slot(Mode::UnblockChallenge, result.number).text = UnblockText(result.challenge);
    return files;
}

}  // namespace levels
