#pragma once
// Plays every sound of the game by string id: one-shots and loops, each on a sound object of its
// own (no pooling). Two stored flags switch music and sound effects; a sound whose type is off
// is simply not started.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Audio {

class SoundManager : public engine::Component {
public:
    enum class SoundType { SoundEffect = 0, Music = 1 };

    struct SoundInfo {
        std::string id;
        engine::ClipPtr audioClip;
        SoundType type = SoundType::SoundEffect;
        bool playAndLoopOnStart = false;
        float clipVolume = 1.f;
    };

    struct PlayingSound {
        std::shared_ptr<SoundInfo> soundInfo;  // shared with the registry
        engine::Ref<engine::AudioSource> audioSource;
    };

    static inline engine::Ref<SoundManager> inst;

    std::vector<std::shared_ptr<SoundInfo>> soundInfos;
    std::vector<PlayingSound> playingAudioSources;
    std::vector<PlayingSound> loopingAudioSources;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play(const std::string& id) { Play(id, false, 0.f); }
    void Play(const std::string& id, bool loop, float playDelay);
    void Stop(const std::string& id);
    void Stop(SoundType type);
    engine::ClipPtr Get_Clip(const std::string& id) const;
    bool Get_Is_Playing_Sound(const std::string& id) const;
    bool Is_Playing_Music(const std::string& soundName) const;
    void SetSoundTypeOnOff(SoundType type, bool isOn);
    void PlayAtStart(SoundType type);
    void PlayMusic(bool play);

    static bool isMusicOn();
    static void SetIsMusicOn(bool value);
    static bool isSoundEffectsOn();
    static void SetIsSoundEffectsOn(bool value);

    // True once every sound-info asset asked for at start-up has arrived (or failed).
    bool loaded() const { return pendingLoads_ == 0 && loadStarted_; }

private:
    std::shared_ptr<SoundInfo> GetSoundInfo(const std::string& id) const;
    engine::AudioSource& CreateAudioSource(const std::string& id);
    static void StopAllSounds(const std::string& id, std::vector<PlayingSound>& list);
    static void StopAllSounds(SoundType type, std::vector<PlayingSound>& list);
    static bool Is_Playing_Home_Bg(const std::string& id, const std::vector<PlayingSound>& list);
    engine::Routine LoadAllClip();

    int pendingLoads_ = 0;
    bool loadStarted_ = false;
};

}  // namespace Audio
