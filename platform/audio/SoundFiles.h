#pragma once
// Where the game's sound clips live: content/Sounds, one WAV file per sound id. A file name is
// the id with every character other than a letter, digit, '-' or '_' written as '_', plus
// ".wav": "HomeBg" -> "HomeBg.wav", "CarHit 0" -> "CarHit_0.wav".
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

inline constexpr std::string_view kSoundFolder = "Sounds";

std::string SoundFileName(std::string_view id);
// The resource path of the id's clip: "Sounds/CarHit_0.wav".
std::string SoundResourcePath(std::string_view id);

// The clip of a sound id from the content folder, named by the id; none (and one log line)
// when the file is missing or unreadable.
ClipPtr LoadSoundClip(std::string_view id);
// A clip by resource path inside the content folder ("Sounds/HomeBg", ".wav" optional), named
// by the file's stem. Paths that leave the folder are refused with one log line.
ClipPtr LoadClipResource(std::string_view resourcePath);

}  // namespace engine
