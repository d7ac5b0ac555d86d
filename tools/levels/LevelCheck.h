#pragma once
// The rules every level file must keep, checked file by file and across the set. Each broken rule
// is one problem: the file and the reason, one line each.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/LevelFiles.h"
#include "tools/levels/Measures.h"

namespace levels {

struct Problem {
    std::filesystem::path file;
    std::string reason;
};

// The rules one file keeps on its own: first those of its records, sizes and places, then, once
// they hold, those that rest on what the solver found out about it.
std::vector<std::string> CheckLayout(const LevelFile& file);
std::vector<std::string> CheckPlay(const LevelFile& file, const LevelMeasures& measures);

struct CheckOptions {
    std::filesystem::path content;
    std::vector<std::filesystem::path> files;  // empty: every file of every mode
    bool compareWithGenerator = false;         // also regenerate every file and compare
    std::uint64_t seed = 0;
    int threads = 1;
};

struct CheckReport {
    std::vector<Problem> problems;
    std::vector<LevelMeasures> measures;  // one per file checked
};

CheckReport CheckLevels(const CheckOptions& options);

}  // namespace levels
