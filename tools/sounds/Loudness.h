#pragma once
// Peak and loudness of a mono sound, the way broadcast meters read them: sample peak, a true-peak
// estimate from 4x oversampling, and K-weighted loudness in LUFS with the gated integration of
// ITU-R BS.1770 (400 ms blocks on a 100 ms hop, absolute gate -70 LUFS, relative gate -10 LU),
// plus the largest momentary (400 ms) and short-term (3 s) loudness.
#include <span>

namespace synth {

// A one-shot is heard from silence into silence; a loop is heard going round, so its windows
// wrap from the end back to the start.
enum class Playback { OneShot, Loop };

struct Loudness {
    double seconds = 0;
    double samplePeak = 0;    // dBFS
    double truePeak = 0;      // dBTP
    double integrated = 0;    // LUFS
    double momentaryMax = 0;  // LUFS
    double shortTermMax = 0;  // LUFS
};

// Silence, and anything the gates drop entirely, reads as this many LUFS or dB.
inline constexpr double kSilence = -200.0;

Loudness Measure(std::span<const float> samples, int rate, Playback playback);
// Only the gated integrated loudness, for mixing parts by ear-weighted level.
double IntegratedLoudness(std::span<const float> samples, int rate, Playback playback);

// The loudness measure that a sound is levelled by: momentary max for one-shots (their loudest
// moment is what the player compares), integrated for loops.
double LevelledLoudness(const Loudness& loudness, Playback playback);

double Decibels(double amplitude);

}  // namespace synth
