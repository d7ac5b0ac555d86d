/*
 * Plays clips on SDL_mixer channels and keeps track of who holds which. Start turns the clip into
 * a chunk through ChunkFor, takes a channel from FreeChannel and stamps it with a new generation;
 * later calls reach the channel only if Held finds that same generation. The state lives in one
 * Device behind D(), which has no lock, so all but OpenCard belongs on the game thread. Open runs
 * OpenCard and then Adopt, and the channels and chunks stay valid until Close.
 */
#include "platform/audio/MixerDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/MixerLibrary.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms at 44.1 kHz

struct Channel {
    std::uint32_t owner = 0;           // generation of the voice holding it; 0 when free or released
    std::shared_ptr<Mix_Chunk> chunk;  // kept until the channel falls silent
};

struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    std::shared_ptr<Mix_Chunk> chunk;  // empty when the mixer refused the clip
};

// nextGeneration is not set back by Close, so a voice from an earlier opening does not match a
// channel handed out after a new one. It starts at 1 because owner 0 means nobody.
struct Device {
    bool open = false;
    std::vector<Channel> channels;
    std::map<const AudioClip*, CachedChunk> chunks;
    std::uint32_t nextGeneration = 1;
    float masterVolume = 1.f;
};

// The one sound card. Never destroyed, so a source that dies during process exit can still
// give its voice back safely.
Device& D()
{
    static Device& device = *new Device;
    return device;
}

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

Channel* Held(const Voice& voice)
{
    auto& d = D();
    if (!d.open || voice.channel < 0 || voice.channel >= static_cast<int>(d.channels.size())) return nullptr;
    Channel& channel = d.channels[static_cast<std::size_t>(voice.channel)];
    // The zero test matters for a released channel: its owner is 0, which would otherwise match a
    // voice with generation 0.
    return channel.owner != 0 && channel.owner == voice.generation ? &channel : nullptr;
}

// The clip in the device's own format, converted once and shared by every channel playing it.
std::shared_ptr<Mix_Chunk> ChunkFor(const ClipPtr& clip)
{
    auto& chunks = D().chunks;
    // Entries of clips that are gone are dropped first, which frees their chunks unless a channel
    // still shares them. The map holds clips weakly, so caching does not keep a clip alive.
    std::erase_if(chunks, [](const auto& entry) { return entry.second.clip.expired(); });
    if (auto found = chunks.find(clip.get()); found != chunks.end()) return found->second.chunk;

    const auto wav = EncodeWav(*clip);
    // The 1 makes the mixer close the memory stream. The stream only points into wav, which
    // therefore has to live through this call.
    Mix_Chunk* raw = mixer::Get().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    std::shared_ptr<Mix_Chunk> chunk;
    if (raw) chunk.reset(raw, mixer::Get().FreeChunk);
    else Log::Error("Audio: the mixer refused clip \"" + clip->name() + "\": " + SDL_GetError());
    clip->ReleaseSamples();  // the chunk is the mixer's own copy
    // A refusal is stored too, as an empty chunk, so playing that clip again neither encodes it
    // nor logs a second time.
    chunks[clip.get()] = {clip, chunk};
    return chunk;
}

int FreeChannel()
{
    auto& channels = D().channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Owner 0 alone is not enough, since a released channel may still be playing its tail. Its
        // chunk is let go only here, once the mixer reports silence.
        if (channels[i].owner == 0 && !mixer::Get().Playing(static_cast<int>(i))) {
            channels[i].chunk.reset();
            return static_cast<int>(i);
        }
    }
    const int first = static_cast<int>(channels.size());
    // All are busy, so the number doubles: 16 becomes 32 and the first new channel is 16. If the
    // mixer grants no more than before, the result is -1.
    const int count = mixer::Get().AllocateChannels(std::max(kFirstChannels, first * 2));
    channels.resize(static_cast<std::size_t>(count));
    return count > first ? first : -1;
}

}  // namespace

bool MixerDevice::Open(std::string& error)
{
    if (D().open) return true;
    if (!OpenCard(error)) return false;
    Adopt();
    return true;
}

bool MixerDevice::OpenCard(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Asked of SDL alone first, as the mixer would ask: a machine with no sound card then never
    // loads the mixer and its codec libraries.
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = kChunkFrames;
    // Any format the card offers will do, as this only asks whether a device opens. It has no
    // callback and starts paused, so nothing is heard, and it is closed before the mixer opens its
    // own.
    const SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (probe == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_CloseAudioDevice(probe);
    const mixer::Library* mix = mixer::Load(error);
    if (!mix) {
        // Each failure after the init takes the audio subsystem down again, to keep the count of
        // inits and quits even.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (mix->OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, kChunkFrames) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL_mixer marks a paused channel with the tick count; a pause at tick 0 would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    return true;
}

void MixerDevice::Adopt()
{
    auto& d = D();
    d.open = true;
    d.channels.assign(static_cast<std::size_t>(mixer::Get().AllocateChannels(kFirstChannels)), Channel{});
    // The listener may have set a volume while no device was open; it reaches the mixer here.
    mixer::Get().MasterVolume(MixVolume(d.masterVolume));
}

void MixerDevice::Close()
{
    auto& d = D();
    if (!d.open) return;
    // Halting comes first so that no channel is playing a chunk when it is freed. The open flag
    // falls last, because HaltAll does nothing on a closed device.
    HaltAll();
    d.channels.clear();
    d.chunks.clear();  // chunks go before the device they were converted for
    mixer::Get().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
}

bool MixerDevice::isOpen() { return D().open; }

std::string MixerDevice::description()
{
    if (!D().open) return "no device";
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    mixer::Get().QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("driver ") + (driver ? driver : "?") + ", " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
           " channels";
}

Voice MixerDevice::Start(const ClipPtr& clip, bool loop, float volume)
{
    auto& d = D();
    if (!d.open || !clip) return {};
    auto chunk = ChunkFor(clip);
    if (!chunk) return {};
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Error("Audio: no mixer channel free for \"" + clip->name() + "\": " + SDL_GetError());
        return {};
    }
    // Set before playing, since the channel still has the volume of its previous user.
    mixer::Get().Volume(channel, MixVolume(volume));
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit. On
    // failure the channel keeps owner 0 and stays free.
    if (mixer::Get().PlayChannelTimed(channel, chunk.get(), loop ? -1 : 0, -1) < 0) {
        Log::Error("Audio: cannot play \"" + clip->name() + "\": " + SDL_GetError());
        return {};
    }
    const std::uint32_t generation = d.nextGeneration++;
    // The channel shares the chunk, so the sound data outlives the clip and its cache entry while
    // the channel needs it.
    d.channels[static_cast<std::size_t>(channel)] = {generation, std::move(chunk)};
    return {channel, generation};
}

void MixerDevice::Halt(Voice& voice)
{
    if (Channel* channel = Held(voice)) {
        mixer::Get().HaltChannel(voice.channel);
        *channel = {};
    }
    voice = {};
}

void MixerDevice::Release(Voice& voice)
{
    // Only the owner is cleared. The chunk stays, because the mixer is still reading from it.
    if (Channel* channel = Held(voice)) channel->owner = 0;
    voice = {};
}

void MixerDevice::SetVolume(const Voice& voice, float volume)
{
    if (Held(voice)) mixer::Get().Volume(voice.channel, MixVolume(volume));
}

void MixerDevice::Pause(const Voice& voice)
{
    if (Held(voice)) mixer::Get().Pause(voice.channel);
}

void MixerDevice::Resume(const Voice& voice)
{
    if (Held(voice)) mixer::Get().Resume(voice.channel);
}

void MixerDevice::HaltAll()
{
    auto& d = D();
    if (!d.open) return;
    // Channel -1 means all of them, released tails included. Voices still held by sources go stale
    // here, as the owners are wiped.
    mixer::Get().HaltChannel(-1);
    for (auto& channel : d.channels) channel = {};
}

void MixerDevice::SetMasterVolume(float volume)
{
    auto& d = D();
    d.masterVolume = std::clamp(volume, 0.f, 1.f);
    if (d.open) mixer::Get().MasterVolume(MixVolume(d.masterVolume));
}

int MixerDevice::channelCount() { return static_cast<int>(D().channels.size()); }

int MixerDevice::soundingChannels()
{
    int count = 0;
    // With no device the list is empty, so the mixer library is not touched.
    for (int i = 0; i < channelCount(); ++i)
        if (mixer::Get().Playing(i)) ++count;
    return count;
}

bool MixerDevice::Holds(const Voice& voice) { return Held(voice) != nullptr; }

namespace {
bool Exists(int channel) { return D().open && channel >= 0 && channel < MixerDevice::channelCount(); }
}  // namespace

float MixerDevice::channelVolume(int channel)
{
    // A volume of -1 asks without changing anything; 64 of 128 reads back as 0.5.
    return Exists(channel) ? static_cast<float>(mixer::Get().Volume(channel, -1)) / MIX_MAX_VOLUME : 0.f;
}

bool MixerDevice::channelPaused(int channel) { return Exists(channel) && mixer::Get().Paused(channel); }

float MixerDevice::masterVolume() { return D().open ? static_cast<float>(mixer::Get().MasterVolume(-1)) / MIX_MAX_VOLUME : 0.f; }

}  // namespace engine
