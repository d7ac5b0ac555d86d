#pragma once
// The measured levels of a folder of the game's sounds, against their targets: every sound on
// its own, and each layered sound together with the one it is layered on.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/sounds/Loudness.h"

namespace synth {

struct LevelReading {
    std::string name;  // the id in quotes, or "a" + "b" for two heard together
    Loudness loudness;
    Playback playback;
    std::optional<double> target;  // none for a layer, which is judged with its base
};

enum class LevelVerdict {
    Ok,         // within half a LU of its target, and under the ceiling
    Layer,      // judged together with its base
    AtCeiling,  // as loud as the peak ceiling lets it be, under its target
    OffTarget,
    PeakOver,
};

const char* ToString(LevelVerdict verdict);
LevelVerdict Judge(const LevelReading& reading);
inline bool Acceptable(LevelVerdict v) { return v != LevelVerdict::OffTarget && v != LevelVerdict::PeakOver; }

struct FolderLevels {
    std::vector<LevelReading> alone;
    std::vector<LevelReading> together;
    std::uintmax_t bytes = 0;           // of the WAV files read
    std::vector<std::string> problems;  // clips missing or not 44.1 kHz mono
};

FolderLevels MeasureFolder(const std::filesystem::path& folder);

}  // namespace synth
