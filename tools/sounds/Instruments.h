#pragma once
// The voices the recipes play on: struck bars, a plucked string, a soft flute, soft drums and
// the knock under every bump. Each mixes one note into a buffer from a start time in seconds.
#include <cstdint>

#include "tools/sounds/Synth.h"

namespace synth {

// Runs `sample(t)` for `seconds` (t from 0) and mixes it into `out` from `start`.
template <class F>
void Play(Buffer& out, double start, double seconds, F&& sample)
{
    const int first = Samples(start);
    const int count = Samples(seconds);
    for (int i = 0; i < count; ++i) out.Add(first + i, sample(static_cast<double>(i) / kRate));
}

// A glockenspiel or music-box bar: slightly stretched partials, the upper ones dying first.
void Bell(Buffer& out, double start, double hz, double decay, double gain);
// A wooden bar (marimba-like): a round fundamental, with the bright fourth and tenth partials of
// the strike gone within a few tens of milliseconds. Low bars ring longer.
void Mallet(Buffer& out, double start, double hz, double gain);
// A nylon string plucked and let ring for `length` seconds, then damped.
void StringPluck(Buffer& out, double start, double hz, double length, double gain, std::uint64_t seed);
// A soft flute: slides into the note, a touch of breath, vibrato that grows in on long notes.
void Flute(Buffer& out, double start, double hz, double length, double gain, std::uint64_t seed);
// A round plucked bass.
void Bass(Buffer& out, double start, double hz, double length, double gain);
// A soft, low kick drum.
void SoftKick(Buffer& out, double start, double gain);
// A small woodblock "tock" at about `hz`.
void WoodBlock(Buffer& out, double start, double hz, double gain, std::uint64_t seed);
// One shake of a shaker.
void Shaker(Buffer& out, double start, double gain, std::uint64_t seed);
// A soft low knock whose pitch falls from `fromHz` to `toHz`, with a second harmonic so small
// speakers still hear it.
void Thump(Buffer& out, double start, double fromHz, double toHz, double decay, double gain);

}  // namespace synth
