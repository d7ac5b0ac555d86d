// The loudness meter against readings whose true values are known: steady tones, the gating
// sequences of the broadcast meter tests, short bursts, loops and inter-sample peaks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sounds/Loudness.h"

namespace {

using synth::Measure;
using synth::Playback;

constexpr int kRate = 44100;

// A mono sine whose level reads `lufs` (997 Hz, where K-weighting and its offset cancel).
std::vector<float> Tone(double lufs, double seconds, double hz = 997.0, double phase = 0.0)
{
    const double amplitude = std::pow(10.0, (lufs + 3.0103) / 20.0);
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate + phase));
    return s;
}

std::vector<float> Sequence(std::initializer_list<std::pair<double, double>> parts)
{
    std::vector<float> all;
    for (auto [lufs, seconds] : parts) {
        const auto part = Tone(lufs, seconds);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(Loudness, ASteadyToneReadsItsLevelOnEveryMeter)
{
    const auto loudness = Measure(Tone(-23.0, 20.0), kRate, Playback::OneShot);
    EXPECT_NEAR(loudness.integrated, -23.0, 0.1);
    EXPECT_NEAR(loudness.momentaryMax, -23.0, 0.1);
    EXPECT_NEAR(loudness.shortTermMax, -23.0, 0.1);
    EXPECT_NEAR(loudness.samplePeak, -20.0, 0.05);  // a sine's peak is 3 dB over its power
    EXPECT_NEAR(loudness.seconds, 20.0, 1e-9);
}

TEST(Loudness, GatesDropQuietPassagesFromTheIntegratedReading)
{
    struct Case {
        const char* name;
        std::vector<float> samples;
    };
    const Case cases[] = {
        // Quiet passages 13 LU down fall under the relative gate.
        {"relative gate", Sequence({{-36, 10}, {-23, 60}, {-36, 10}})},
        // Near-silence falls under the absolute gate as well.
        {"absolute gate", Sequence({{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}})},
    };
    for (const Case& c : cases) EXPECT_NEAR(synth::IntegratedLoudness(c.samples, kRate, Playback::OneShot), -23.0, 0.1) << c.name;
    // Without the relative gate the quiet half would pull the reading to about -26.
    EXPECT_NEAR(synth::IntegratedLoudness(Sequence({{-23, 10}, {-30, 10}}), kRate, Playback::OneShot), -25.2, 0.2);
}

TEST(Loudness, AShortOneShotIsHeardThroughAWindowOfSilence)
{
    // 50 ms of tone in a 400 ms window: 10 log10(50 / 400) = -9.03 dB.
    const auto loudness = Measure(Tone(-20.0, 0.05), kRate, Playback::OneShot);
    EXPECT_NEAR(loudness.momentaryMax, -29.03, 0.1);
    EXPECT_NEAR(loudness.shortTermMax, -20.0 + 10.0 * std::log10(0.05 / 3.0), 0.1);
    // Heard as a loop, the same 50 ms never stops.
    const auto loop = Measure(Tone(-20.0, 0.05, 1000.0), kRate, Playback::Loop);  // 50 whole cycles
    EXPECT_NEAR(loop.momentaryMax, -20.0, 0.15);
    EXPECT_NEAR(loop.integrated, -20.0, 0.15);
}

TEST(Loudness, ALoopIsMeasuredRoundItsSeam)
{
    // 200 ms of tone at each end: going round, they join into 400 ms across the seam; heard
    // once, each is half a momentary window.
    const auto samples = Sequence({{-20, 0.2}, {-40, 2.6}, {-20, 0.2}});
    EXPECT_NEAR(Measure(samples, kRate, Playback::Loop).momentaryMax, -20.0, 0.1);
    EXPECT_NEAR(Measure(samples, kRate, Playback::OneShot).momentaryMax, -23.0, 0.15);
}

TEST(Loudness, TruePeakFindsThePeaksBetweenSamples)
{
    // A quarter-rate sine sampled 45 degrees off its peaks: every sample is at 0.707, the wave
    // itself reaches 1.
    std::vector<float> s(kRate);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(std::sin(std::numbers::pi / 2.0 * static_cast<double>(i) + std::numbers::pi / 4.0));
    const auto quarter = Measure(s, kRate, Playback::Loop);
    EXPECT_NEAR(quarter.samplePeak, -3.01, 0.01);
    EXPECT_NEAR(quarter.truePeak, 0.0, 0.2);
    // A low tone has no peaks to hide between its samples.
    const auto low = Measure(Tone(-20.0, 1.0, 200.0), kRate, Playback::OneShot);
    EXPECT_NEAR(low.truePeak, low.samplePeak, 0.01);
}

TEST(Loudness, SilenceReadsAsSilence)
{
    for (const std::vector<float>& s : {std::vector<float>(kRate, 0.f), std::vector<float>{}}) {
        const auto loudness = Measure(s, kRate, Playback::OneShot);
        EXPECT_EQ(loudness.integrated, synth::kSilence);
        EXPECT_EQ(loudness.momentaryMax, synth::kSilence);
        EXPECT_EQ(loudness.truePeak, synth::kSilence);
    }
}

}  // namespace
