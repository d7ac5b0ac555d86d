#pragma once
// A sound-info data asset: one per sound, all labelled "AudioInfo".
#include <string>

#include "platform/json/Record.h"

namespace Audio {

struct AudioClipInfo {
    std::string id;
    // Resource path of the clip, e.g. "Sounds/CarHit_0".
    std::string audioClip;
    int type = 0;  // SoundManager::SoundType
    bool playAndLoopOnStart = false;
    float clipVolume = 1.f;

    static constexpr auto fields = engine::Fields(
        engine::Field("id", &AudioClipInfo::id), engine::Field("audioClip", &AudioClipInfo::audioClip),
        engine::Field("type", &AudioClipInfo::type), engine::Field("playAndLoopOnStart", &AudioClipInfo::playAndLoopOnStart),
        engine::Field("clipVolume", &AudioClipInfo::clipVolume));
};

inline constexpr const char* kAudioInfoLabel = "AudioInfo";

}  // namespace Audio
