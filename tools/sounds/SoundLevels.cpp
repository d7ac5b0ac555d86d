/*
 * Loads the clips of a folder, measures each one and judges the readings against the recipes'
 * targets. MeasureFolder goes over the table twice: first each clip alone, keeping its samples,
 * then each layered clip mixed with its base. Judge turns one reading into a verdict and depends
 * on nothing but that reading.
 */
#include "tools/sounds/SoundLevels.h"

#include <cmath>
#include <map>

#include "platform/audio/SoundFiles.h"
#include "tools/sounds/SoundContent.h"
#include "tools/sounds/Sounds.h"

namespace synth {
namespace {

constexpr double kTolerance = 0.5;   // LU
constexpr double kPeakSlack = 0.05;  // dB, for the rounding to 16 bits

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

const char* ToString(LevelVerdict verdict)
{
    switch (verdict) {
    case LevelVerdict::Ok: return "ok";
    case LevelVerdict::Layer: return "layer";
    case LevelVerdict::AtCeiling: return "at ceiling";
    case LevelVerdict::OffTarget: return "OFF TARGET";
    case LevelVerdict::PeakOver: return "PEAK OVER";
    }
    return "?";
}

LevelVerdict Judge(const LevelReading& reading)
{
    // The peak is tested first, so a reading over the ceiling fails even when it is a layer or on
    // target.
    if (reading.loudness.truePeak > kPeakCeiling + kPeakSlack) return LevelVerdict::PeakOver;
    if (!reading.target) return LevelVerdict::Layer;
    const double off = LevelledLoudness(reading.loudness, reading.playback) - *reading.target;
    if (std::abs(off) <= kTolerance) return LevelVerdict::Ok;
    // Reached only when the loudness is off by more than the tolerance. With a target of -16, a
    // reading of -17.2 and a true peak of -1.05, the sound is 1.2 too quiet, but its peak is above
    // -1.1, so it counts as at the ceiling.
    if (off < 0 && reading.loudness.truePeak >= kPeakCeiling - 0.1) return LevelVerdict::AtCeiling;
    return LevelVerdict::OffTarget;
}

FolderLevels MeasureFolder(const std::filesystem::path& folder)
{
    FolderLevels levels;
    // The keys are views of the ids in the static recipe table, so they outlive the map.
    std::map<std::string_view, std::vector<float>> heard;
    for (const auto& recipe : SoundRecipes()) {
        const auto file = folder / engine::SoundFileName(recipe.id);
        const auto clip = engine::AudioClip::Load(file, std::string(recipe.id));
        if (!clip || clip->channels() != 1 || clip->frequency() != kRate) {
            levels.problems.push_back(file.string() + " is missing or not " + std::to_string(kRate) + " Hz mono");
            continue;
        }
        std::error_code error;
        levels.bytes += std::filesystem::file_size(file, error);
        const auto& samples = heard[recipe.id] = ClipSamples(*clip);
        // A layer gets no target here; its target goes to the pair measured below.
        const auto target = recipe.layeredOn.empty() ? std::optional(recipe.loudness) : std::nullopt;
        levels.alone.push_back({Quoted(recipe.id), Measure(samples, kRate, recipe.playback), recipe.playback, target});
    }
    for (const auto& recipe : SoundRecipes()) {
        // Skips pairs with an unusable clip, which the first pass has already put in `problems`.
        // The contains() tests also keep operator[] from adding empty entries.
        if (recipe.layeredOn.empty() || !heard.contains(recipe.id) || !heard.contains(recipe.layeredOn)) continue;
        levels.together.push_back({Quoted(recipe.layeredOn) + " + " + Quoted(recipe.id),
                                   Measure(Together(heard[recipe.layeredOn], heard[recipe.id]), kRate, recipe.playback),
                                   recipe.playback, recipe.loudness});
    }
    return levels;
}

}  // namespace synth
