#pragma once
// content/Sounds as the synthesiser makes it: one WAV file per sound id, and beside them in Info/
// the sound-info record that the sound manager loads (id, clip path, type, start flag, volume).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tools/sounds/Sounds.h"

namespace synth {

// "Info/CarHit_0.json" for "CarHit 0": the record sits beside the clip under the same stem.
std::filesystem::path InfoFileName(std::string_view id);
// The record's text exactly as it is written.
std::string InfoRecordText(const SoundRecipe& recipe);

struct WrittenSound {
    std::string id;
    std::filesystem::path file;
    double seconds;
    std::size_t bytes;
};

// Writes every clip and record into `folder`; false (with one log line naming the file) when
// one cannot be written.
bool WriteSoundContent(const std::filesystem::path& folder, std::vector<WrittenSound>* written = nullptr);

// Everything in `folder` that differs from what the synthesiser makes, one line each: a clip
// or record missing, different or not made by it, a loop with a seam. Empty when all match.
std::vector<std::string> CheckSoundContent(const std::filesystem::path& folder);

// A loop has no seam when the jump from its last sample to its first is no bigger than the
// largest step inside it.
bool LoopsSeamlessly(const engine::AudioClip& clip);

// A clip's samples as floats in [-1, 1).
std::vector<float> ClipSamples(const engine::AudioClip& clip);

}  // namespace synth
