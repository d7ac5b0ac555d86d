#pragma once
// Every level file at once: made by the generators, or checked and measured, spread over threads.
// Each file (an unblock challenge: each group of ten) is one job with its own random stream, so
// the results do not depend on how many threads there are.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/levels/LevelFiles.h"

namespace levels {

// The seed the committed files were made from.
inline constexpr std::uint64_t kDefaultSeed = 1635;

struct GeneratedFile {
    Mode mode = Mode::Level;
    int number = 0;
    std::string text;
};

// One file as the generator writes it; an unblock challenge is made with its group of ten.
std::string GeneratedText(std::uint64_t seed, Mode mode, int number);
std::vector<GeneratedFile> GenerateAll(std::uint64_t seed, int threads);

// Runs work(i) for i in [0, count) on `threads` threads (at least one), the calling one included.
// The first exception a work item throws ends the run and is thrown again here.
void ParallelFor(int count, int threads, const std::function<void(int)>& work);
int DefaultThreads();

}  // namespace levels
