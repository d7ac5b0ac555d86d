#pragma once
// Writing clips as WAV files (16-bit PCM, little-endian): the sound tools save with this, and the
// mixer hands clips to SDL_mixer in the same form. Reading goes through AudioClip::Load.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// The whole file: a 44-byte RIFF header followed by the samples.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);
// False, with one log line naming the file, when it cannot be written.
bool WriteWav(const std::filesystem::path& file, const AudioClip& clip);

}  // namespace engine
