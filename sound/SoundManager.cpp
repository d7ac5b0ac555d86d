/*
 * Loads the sound-info assets into a registry of ids and turns play requests into audio sources,
 * each tracked together with its registry entry. Start runs the load coroutine, and an id can be
 * played once its entry has arrived. One-shots and loops sit in separate lists: Update drops
 * one-shots that have ended, while loops stay listed until a stop call removes them. The stored
 * music and effects flags are read inside Play, so start-up sounds and direct requests pass the
 * same check.
 */
#include "sound/SoundManager.h"

#include "flow/PrefManager.h"
#include "platform/scene/SingletonComponent.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundFiles.h"
#include "platform/core/Log.h"
#include "sound/AudioClipInfo.h"

namespace Audio {
namespace {

constexpr const char* kHomeMusic = "HomeBg";

// Stops and removes the entries the predicate picks, front to back.
template <class Pick>
void StopWhere(std::vector<SoundManager::PlayingSound>& list, Pick pick)
{
    // The iterator moves on only past kept entries; after a removal, erase already returns the
    // next one.
    for (auto it = list.begin(); it != list.end();) {
        if (!pick(*it)) {
            ++it;
            continue;
        }
        // An entry whose source has gone has nothing left to stop, but is still removed from the
        // list.
        if (engine::AudioSource* source = it->audioSource.get()) {
            source->Stop();
            engine::Destroy(&source->gameObject());
        }
        it = list.erase(it);
    }
}

}  // namespace

bool SoundManager::isMusicOn() { return Manager::PrefManager::GetBool("isMusicOn", true); }
void SoundManager::SetIsMusicOn(bool value) { Manager::PrefManager::SetBool("isMusicOn", value); }
bool SoundManager::isSoundEffectsOn() { return Manager::PrefManager::GetBool("isSoundEffectsOn", true); }
void SoundManager::SetIsSoundEffectsOn(bool value) { Manager::PrefManager::SetBool("isSoundEffectsOn", value); }

void SoundManager::Awake()
{
    if (!engine::ClaimPersistentInstance(inst, *this)) return;
    playingAudioSources.clear();
    loopingAudioSources.clear();
}

void SoundManager::Start()
{
    // An instance that did not become the shared one loads nothing, so the registry is filled and
    // the start sounds begin only once.
    if (inst.get() == this) StartCoroutine(LoadAllClip());
}

engine::Routine SoundManager::LoadAllClip()
{
    loadStarted_ = true;
    const std::vector<std::string> keys = engine::Assets::KeysWithLabel(kAudioInfoLabel);
    // The callbacks hold a Ref instead of using this, because a load can finish after the manager
    // has gone; they then return without touching it.
    engine::Ref<SoundManager> self(this);
    for (const std::string& key : keys) {
        // Counted before the request is made, so the matching decrement can never come first, even
        // if a load completes at once.
        ++pendingLoads_;
        auto load = engine::Assets::LoadAssetAsync<AudioClipInfo>(key);
        load.Completed([self, load](const engine::AsyncHandle<AudioClipInfo>& done) {
            SoundManager* manager = self.get();
            if (!manager) return;
            // Lowered before the status is checked, so a failed load counts as finished too.
            // Otherwise one bad asset would keep the coroutine waiting and the start sounds would
            // never play.
            --manager->pendingLoads_;
            if (done.Status() == engine::AsyncStatus::Succeeded) {
                const AudioClipInfo& info = done.Result();
                auto entry = std::make_shared<SoundInfo>();
                entry->id = info.id;
                entry->audioClip = engine::LoadClipResource(info.audioClip);
                entry->type = info.type == 1 ? SoundType::Music : SoundType::SoundEffect;
                entry->playAndLoopOnStart = info.playAndLoopOnStart;
                entry->clipVolume = info.clipVolume;
                manager->soundInfos.push_back(std::move(entry));
            }
            engine::Assets::Release(load);
        });
    }
    // The start sounds wait for the registry, so the home music is there to start.
    co_await engine::WaitUntil([this] { return pendingLoads_ == 0; });
    const auto registry = soundInfos;
    for (const auto& entry : registry)
        if (entry->playAndLoopOnStart) Play(entry->id, true, 0.f);
}

void SoundManager::Update()
{
    // Only one-shots are swept here. An entry leaves when its source has stopped or no longer
    // exists, and a source that still exists takes its sound object with it.
    for (auto it = playingAudioSources.begin(); it != playingAudioSources.end();) {
        engine::AudioSource* source = it->audioSource.get();
        if (source && source->isPlaying()) {
            ++it;
            continue;
        }
        if (source) engine::Destroy(&source->gameObject());
        it = playingAudioSources.erase(it);
    }
}

std::shared_ptr<SoundManager::SoundInfo> SoundManager::GetSoundInfo(const std::string& id) const
{
    // The first entry with the id wins, so with duplicate ids the one whose asset arrived first is
    // used.
    for (const auto& entry : soundInfos)
        if (entry->id == id) return entry;
    return nullptr;
}

engine::AudioSource& SoundManager::CreateAudioSource(const std::string& id)
{
    auto& object = engine::GameObject::Create("sound_" + id, &transform());
    return object.AddComponent<engine::AudioSource>();
}

bool SoundManager::Is_Playing_Home_Bg(const std::string& id, const std::vector<PlayingSound>& list)
{
    // The first entry with this id decides the answer; if its source has gone, the id counts as
    // not playing.
    for (const auto& playing : list)
        if (playing.soundInfo->id == id) return playing.audioSource && playing.audioSource->isPlaying();
    return false;
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay)
{
    // Asking for the home music again restarts it instead of layering a second copy.
    if (id == kHomeMusic && Is_Playing_Home_Bg(id, loopingAudioSources)) {
        StopAllSounds(id, playingAudioSources);
        StopAllSounds(id, loopingAudioSources);
    }
    const auto entry = GetSoundInfo(id);
    if (!entry) {
        engine::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    // Both flags are checked before the source is created, so a muted sound leaves no object and
    // no list entry behind.
    if (entry->type == SoundType::Music && !isMusicOn()) return;
    if (entry->type == SoundType::SoundEffect && !isSoundEffectsOn()) return;

    engine::AudioSource& source = CreateAudioSource(id);
    source.SetClip(entry->audioClip);
    source.SetLoop(loop);
    source.SetVolume(entry->clipVolume);
    if (playDelay > 0) source.PlayDelayed(playDelay);
    else source.Play();
    (loop ? loopingAudioSources : playingAudioSources).push_back({entry, &source});
}

void SoundManager::StopAllSounds(const std::string& id, std::vector<PlayingSound>& list)
{
    StopWhere(list, [&](const PlayingSound& p) { return p.soundInfo->id == id; });
}

void SoundManager::StopAllSounds(SoundType type, std::vector<PlayingSound>& list)
{
    StopWhere(list, [&](const PlayingSound& p) { return p.soundInfo->type == type; });
}

void SoundManager::Stop(const std::string& id)
{
    StopAllSounds(id, playingAudioSources);
    StopAllSounds(id, loopingAudioSources);
}

void SoundManager::Stop(SoundType type)
{
    StopAllSounds(type, playingAudioSources);
    StopAllSounds(type, loopingAudioSources);
}

engine::ClipPtr SoundManager::Get_Clip(const std::string& id) const
{
    const auto entry = GetSoundInfo(id);
    return entry ? entry->audioClip : nullptr;
}

bool SoundManager::Get_Is_Playing_Sound(const std::string& id) const
{
    const auto entry = GetSoundInfo(id);
    if (!entry) return false;
    // Being listed counts, even when the source was stopped by other means.
    auto usesClip = [&](const PlayingSound& p) {
        // Clips are compared, not ids, so two ids that share one clip both count as playing.
        // Without a source, the clip of the registry entry stands in.
        const engine::AudioSource* source = p.audioSource.get();
        return (source ? source->clip() : p.soundInfo->audioClip) == entry->audioClip;
    };
    for (const auto& p : playingAudioSources)
        if (usesClip(p)) return true;
    for (const auto& p : loopingAudioSources)
        if (usesClip(p)) return true;
    return false;
}

bool SoundManager::Is_Playing_Music(const std::string& soundName) const
{
    return Is_Playing_Home_Bg(soundName, loopingAudioSources);
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn)
{
    const bool stored = type == SoundType::Music ? isMusicOn() : isSoundEffectsOn();
    // Setting the value already stored does nothing, so switching music on twice does not start a
    // second set of loops.
    if (stored == isOn) return;
    // The flag must be stored before PlayAtStart runs, because Play reads it again and would
    // refuse every sound of a type that is still off.
    if (type == SoundType::Music) SetIsMusicOn(isOn);
    else SetIsSoundEffectsOn(isOn);
    if (isOn) PlayAtStart(type);
    else Stop(type);
}

void SoundManager::PlayAtStart(SoundType type)
{
    const auto registry = soundInfos;
    for (const auto& entry : registry)
        if (entry->type == type && entry->playAndLoopOnStart) Play(entry->id, true, 0.f);
}

void SoundManager::PlayMusic(bool play)
{
    if (!isMusicOn()) return;
    if (play) {
        // With a loop already listed nothing is started, so repeated calls do not layer the start
        // music.
        if (loopingAudioSources.empty()) PlayAtStart(SoundType::Music);
    } else {
        Stop(SoundType::Music);
    }
}

}  // namespace Audio
