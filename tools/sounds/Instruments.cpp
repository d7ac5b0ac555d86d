/*
 * Builds each note from a few oscillators, noise and filters, shaped by short envelopes and added
 * to the caller's buffer. Every voice keeps its generators as locals and hands Play a lambda that
 * captures them by reference; Play calls it once per sample, in time order, so phase and filter
 * state carry through the note and end with it. The lambdas must therefore keep advancing each
 * generator once per sample.
 */
#include "tools/sounds/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

void Bell(Buffer& out, double start, double hz, double decay, double gain)
{
    constexpr std::array<double, 4> ratio{1.0, 2.0, 3.01, 4.17};
    constexpr std::array<double, 4> level{1.0, 0.32, 0.12, 0.06};
    // Scales the decay per partial: with a decay of 0.2 s the top one gets 0.04 s, so the strike
    // is bright and the tail nearly pure.
    constexpr std::array<double, 4> life{1.0, 0.55, 0.35, 0.2};
    std::array<Osc, 4> partial{};
    Play(out, start, decay * 5.0, [&](double t) {
        double v = 0;
        for (std::size_t k = 0; k < partial.size(); ++k)
            v += partial[k].Sine(hz * ratio[k]) * level[k] * Pluck(t, 0.002, decay * life[k]);
        return v * gain;
    });
}

void Mallet(Buffer& out, double start, double hz, double gain)
{
    // 440 Hz rings 0.45 s and 110 Hz 0.9 s, the upper limit; the lower limit of 0.15 s is reached
    // at 3960 Hz. The pitch must be above zero.
    const double ring = std::clamp(0.45 * std::sqrt(440.0 / hz), 0.15, 0.9);
    Osc body, fourth, tenth;
    Play(out, start, ring * 6.0, [&](double t) {
        return gain * (body.Sine(hz) * Pluck(t, 0.0015, ring) + 0.25 * fourth.Sine(hz * 3.93) * Pluck(t, 0.001, 0.035) +
                       0.06 * tenth.Sine(hz * 9.2) * Pluck(t, 0.0005, 0.012));
    });
}

void StringPluck(Buffer& out, double start, double hz, double length, double gain, std::uint64_t seed)
{
    PluckedString string(hz, 2.5, 0.35, seed);
    OnePole body;
    constexpr double kDamp = 0.12;
    Play(out, start, length + kDamp, [&](double t) {
        // Falls in a straight line after the note's length, so 0.03 s into the damping the factor
        // is 0.75, and it nears zero as Play stops.
        const double damped = t < length ? 1.0 : 1.0 - (t - length) / kDamp;
        return gain * body.LowPass(string.Next(), 3500) * damped;
    });
}

void Flute(Buffer& out, double start, double hz, double length, double gain, std::uint64_t seed)
{
    constexpr double kRelease = 0.12;
    Osc tone, second, third;
    Noise noise(seed);
    Biquad breath;
    Play(out, start, length + kRelease, [&](double t) {
        const double scoop = 1.0 - 0.006 * std::exp(-t / 0.03);
        // No vibrato for the first 0.25 s, then it grows to its full 0.45 percent at 0.55 s, so
        // quick notes stay almost straight.
        const double vibrato = 1.0 + 0.0045 * std::sin(kTwoPi * 5.2 * t) * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        const double f = hz * scoop * vibrato;
        const double v = tone.Sine(f) + 0.18 * second.Sine(2.0 * f) + 0.05 * third.Sine(3.0 * f) +
                         0.06 * breath.BandPass(noise.Next(), 2.0 * hz, 2.0);
        return gain * v * Gate(t, 0.045, kRelease, length + kRelease);
    });
}

void Bass(Buffer& out, double start, double hz, double length, double gain)
{
    constexpr double kRelease = 0.08;
    Osc root, edge;
    OnePole round;
    Play(out, start, length + kRelease, [&](double t) {
        const double v = root.Sine(hz) + 0.3 * round.LowPass(edge.Triangle(hz), 600);
        // The plucked envelope fades a long note by itself; the gate ends a short one without a
        // click.
        return gain * v * Pluck(t, 0.006, 0.5) * Gate(t, 0.0, kRelease, length + kRelease);
    });
}

void SoftKick(Buffer& out, double start, double gain)
{
    Osc body;
    Play(out, start, 0.35, [&](double t) {
        // Starts at 138 Hz and settles towards 48 Hz, passing about 81 Hz after 25 ms.
        const double hz = 48.0 + 90.0 * std::exp(-t / 0.025);
        return gain * body.Sine(hz) * Pluck(t, 0.002, 0.09);
    });
}

void WoodBlock(Buffer& out, double start, double hz, double gain, std::uint64_t seed)
{
    Osc low, high;
    Noise noise(seed);
    Biquad knock;
    Play(out, start, 0.12, [&](double t) {
        return gain * (low.Sine(hz) * Pluck(t, 0.0007, 0.022) + 0.4 * high.Sine(hz * 2.46) * Pluck(t, 0.0005, 0.01) +
                       0.5 * knock.BandPass(noise.Next(), hz * 1.6, 3.0) * Pluck(t, 0.0003, 0.004));
    });
}

void Shaker(Buffer& out, double start, double gain, std::uint64_t seed)
{
    Noise noise(seed);
    Biquad grains;
    OnePole soft;
    Play(out, start, 0.1,
         [&](double t) { return gain * soft.LowPass(grains.BandPass(noise.Next(), 7000, 0.8), 9000) * Pluck(t, 0.006, 0.022); });
}

void Thump(Buffer& out, double start, double fromHz, double toHz, double decay, double gain)
{
    Osc body, second;
    Play(out, start, decay * 7.0, [&](double t) {
        // The gap to the final pitch shrinks to about 37 percent every 30 ms: from 120 to 60 Hz,
        // it is near 82 Hz at that point.
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
        return gain * (body.Sine(hz) + 0.3 * second.Sine(2.0 * hz)) * Pluck(t, 0.002, decay);
    });
}

}  // namespace synth
