/*
 * Turns WAV files and samples made in code into clips of 16-bit PCM. Load decodes a file to learn
 * its length and format and then drops the samples; samples() decodes it again when they are
 * wanted, and ReleaseSamples can drop them once more. Clips from FromSamples or FromPcm have no
 * file, so they keep their samples. The lazy read changes a const clip without a lock, so calls on
 * one clip must not overlap across threads.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// SDL hands out the file's own format; clips keep 16-bit samples at the file's rate.
bool ConvertToPcm16(const SDL_AudioSpec& wavFormat, const Uint8* data, Uint32 bytes, std::vector<std::int16_t>& out)
{
    // Already in the machine's own 16-bit format, so a copy is enough. The division drops an odd
    // trailing byte: 7 bytes give 3 samples.
    if (wavFormat.format == AUDIO_S16SYS) {
        out.resize(bytes / sizeof(std::int16_t));
        std::memcpy(out.data(), data, out.size() * sizeof(std::int16_t));
        return true;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, wavFormat.channels,
                          wavFormat.freq) < 0)
        return false;
    // SDL converts in place and may need len_mult times the input size. For 1000 bytes of 8-bit
    // sound and a len_mult of 2 the buffer is 2000 bytes; len_cvt then says how many of them hold
    // the result.
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) return false;
    out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(std::int16_t));
    return true;
}

struct Decoded {
    std::vector<std::int16_t> samples;
    int channels = 0, rate = 0;
};

// The file's samples as 16-bit PCM; false, with one log line, when it cannot be had.
bool Decode(const std::filesystem::path& file, Decoded& out)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("AudioClip: no sound file at " + Quoted(file));
        return false;
    }
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &data, &bytes)) {
        Log::Error("AudioClip: " + Quoted(file) + " is not a readable WAV file: " + SDL_GetError());
        return false;
    }
    const bool converted = ConvertToPcm16(wavFormat, data, bytes, out.samples);
    // Freed before the checks, so the failing path gives SDL's buffer back too.
    SDL_FreeWAV(data);
    if (!converted || wavFormat.channels < 1 || wavFormat.freq <= 0) {
        Log::Error("AudioClip: " + Quoted(file) + " has a sample format that cannot be converted: " + SDL_GetError());
        return false;
    }
    // Drops an incomplete last frame: 7 samples of stereo become 6.
    out.samples.resize(out.samples.size() - out.samples.size() % wavFormat.channels);
    out.channels = wavFormat.channels;
    out.rate = wavFormat.freq;
    return true;
}

}  // namespace

// frames_ is computed from the member samples_, which is declared before it and so already filled;
// channels must not be zero, which the factories check first.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int rate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<std::size_t>(channels)),
      channels_(channels),
      rate_(rate)
{}

ClipPtr AudioClip::Load(const std::filesystem::path& file, std::string name)
{
    if (name.empty()) name = file.stem().string();
    Decoded decoded;
    if (!Decode(file, decoded)) return nullptr;
    // Read once to know the file is sound and how long it is; the samples come back when played.
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<std::int16_t>{}, decoded.channels, decoded.rate);
    clip->file_ = file;
    // The constructor counted 0 frames from the empty vector. The real count goes in here, since
    // length() and the reload check depend on it.
    clip->frames_ = decoded.samples.size() / static_cast<std::size_t>(decoded.channels);
    return clip;
}

// The span points into samples_, so it is valid only until ReleaseSamples. After a failed read
// samples_ stays empty, and the next call tries the file again.
std::span<const std::int16_t> AudioClip::samples() const
{
    if (samples_.empty() && !file_.empty() && frames_ > 0) {
        Decoded decoded;
        if (!Decode(file_, decoded)) return samples_;
        // Another file put in its place since is not this clip: its length and format must agree.
        if (decoded.channels != channels_ || decoded.rate != rate_ ||
            decoded.samples.size() != frames_ * static_cast<std::size_t>(channels_))
            Log::Error("AudioClip: " + Quoted(file_) + " changed since it was read; clip \"" + name_ + "\" plays silence");
        else samples_ = std::move(decoded.samples);
    }
    return samples_;
}

void AudioClip::ReleaseSamples() const
{
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    if (!file_.empty()) std::vector<std::int16_t>().swap(samples_);
}

ClipPtr AudioClip::FromSamples(std::string name, std::span<const float> samples, int rate)
{
    if (rate <= 0) {
        Log::Error("AudioClip: clip \"" + name + "\" needs a positive sample rate, got " + std::to_string(rate));
        return nullptr;
    }
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Tested before the clamp, which would let a NaN through to lround. In range, 0.5 becomes
        // 16384 and -1 becomes -32767.
        if (!std::isfinite(s)) return std::int16_t{0};
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    });
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), 1, rate);
}

ClipPtr AudioClip::FromPcm(std::string name, std::vector<std::int16_t> samples, int channels, int rate)
{
    if (rate <= 0 || channels < 1 || channels > 2 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("AudioClip: clip \"" + name + "\" has an impossible layout (" + std::to_string(samples.size()) + " samples, " +
                   std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz)");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, rate);
}

}  // namespace engine
