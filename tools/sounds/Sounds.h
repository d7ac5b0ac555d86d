#pragma once
// Every sound the game plays, by its id: how it is used, how loud it is meant to be, and the
// recipe that makes it. Rendering levels each sound to its target.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tools/sounds/Loudness.h"
#include "tools/sounds/Synth.h"

namespace synth {

enum class SoundUse { SoundEffect, Music };

// Effects share one loudness, taken as the loudest momentary (400 ms) reading: a short sound is
// judged by its loudest moment. Loops (the music, the engine under the drive-out) sit 7 LU under
// them, taken as integrated loudness around the loop. No sound peaks above the ceiling.
inline constexpr double kEffectLoudness = -16.0;  // LUFS, momentary max
inline constexpr double kLoopLoudness = -23.0;    // LUFS, integrated
inline constexpr double kPeakCeiling = -1.0;      // dBTP
// The plain thud under every bump sits a little lower, so that with one of the five characters
// on top (two bumps in three) the bump is heard at the effect loudness.
inline constexpr double kPlainBumpLoudness = -18.5;

struct SoundRecipe {
    std::string_view id;
    SoundUse use;
    bool playAndLoopOnStart;  // started looped when the sound manager starts
    Playback playback;        // a loop is made to go round without a seam
    double loudness;          // the target, LUFS, read as LevelledLoudness() reads it
    float clipVolume;         // the playback volume of its sound-info record
    Buffer (*render)();
    // The sound the game always starts at the same moment as this one: the target and the
    // ceiling then hold for the two heard together. Empty when it is heard alone.
    std::string_view layeredOn = {};
};

// In the order of the game's sound table.
std::span<const SoundRecipe> SoundRecipes();
const SoundRecipe* FindRecipe(std::string_view id);

// The recipe's samples, shaped and levelled: a one-shot loses its silent tail and starts and
// ends without a click; every sound is scaled to its target loudness, or as near as the peak
// ceiling allows (a layered sound: together with the sound it is layered on).
std::vector<float> RenderSamples(const SoundRecipe& recipe);
// The same as a 44.1 kHz mono clip named by the id.
engine::ClipPtr Render(const SoundRecipe& recipe);

// Two sounds started at the same moment, as the mixer adds them.
std::vector<float> Together(std::span<const float> a, std::span<const float> b);

}  // namespace synth
