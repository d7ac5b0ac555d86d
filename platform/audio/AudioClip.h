#pragma once
// A sound's sample data: 16-bit PCM, one or two interleaved channels, at its own rate.
// Clips are immutable and shared: sources and registries hold a ClipPtr, and two sources play
// "the same clip" exactly when they hold the same pointer. A clip read from a file keeps only
// its length until its samples are wanted (a headless or silent run never wants them), and may
// let them go again once the mixer holds its own copy.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Reads a WAV file (any format SDL reads; stored as 16-bit). `name` defaults to the file's
    // stem. A missing or unreadable file logs one line with the path and yields none.
    static ClipPtr Load(const std::filesystem::path& file, std::string name = {});
    // Mono samples in [-1, 1] (values outside are clipped, non-finite ones are silence).
    // A rate that is not positive logs one line and yields none.
    static ClipPtr FromSamples(std::string name, std::span<const float> samples, int rate);
    // Interleaved 16-bit frames; the sample count must be a whole number of frames.
    static ClipPtr FromPcm(std::string name, std::vector<std::int16_t> samples, int channels, int rate);

    const std::string& name() const { return name_; }
    // Seconds of sound.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(frames()) / rate_; }
    int frequency() const { return rate_; }
    int channels() const { return channels_; }
    // Samples per channel.
    std::size_t frames() const { return frames_; }
    // Read from the file again if they were let go; empty, with one log line, if it has gone.
    std::span<const std::int16_t> samples() const;
    // Lets go of the samples of a clip read from a file (others could not be had again).
    void ReleaseSamples() const;
    bool holdsSamples() const { return !samples_.empty(); }

    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int rate);

private:
    std::string name_;
    std::filesystem::path file_;  // empty for clips made in code
    // Read on demand behind a const face: the sound itself never changes.
    mutable std::vector<std::int16_t> samples_;
    std::size_t frames_;
    int channels_;
    int rate_;
};

}  // namespace engine
