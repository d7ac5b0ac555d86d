// Bumps. "CarHitDefault" is the soft thud under every bump; two bumps in three add one of five
// characters on top (a bonk, a clank, a crunch, a boing, a rattle), each in its own register so
// they tell apart at once. And the pedestrian's cartoon "oof".
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Recipes.h"

namespace synth {

// A rubbery "bup": a low knock with a felt-soft strike.
Buffer CarHitDefault()
{
    Buffer b(0.3);
    Thump(b, 0, 190, 85, 0.07, 1.0);
    Noise noise(31);
    OnePole felt;
    Play(b, 0, 0.05, [&](double t) { return 0.5 * felt.LowPass(noise.Next(), 900) * Pluck(t, 0.001, 0.012); });
    b.Saturate(2.0);  // rounds the first swing off, so the thud is full rather than spiky
    return b;
}

// "CarHit 0": a hollow wooden bonk, falling in pitch.
Buffer CarHitBonk()
{
    Buffer b(0.3);
    Osc tone, edge;
    Play(b, 0, 0.3, [&](double t) {
        const double hz = 330.0 + 330.0 * std::exp(-t / 0.03);
        return tone.Sine(hz) * Pluck(t, 0.001, 0.075) + 0.25 * edge.Triangle(hz * 1.5) * Pluck(t, 0.001, 0.035);
    });
    b.Normalize(1.0);
    b.Saturate(1.6);
    return b;
}

// "CarHit 1": a light tin "clang" with a short ring.
Buffer CarHitClank()
{
    Buffer b(0.5);
    constexpr std::array<double, 5> hz{740, 1307, 1931, 2650, 3420};
    constexpr std::array<double, 5> level{1.0, 0.6, 0.4, 0.22, 0.12};
    constexpr std::array<double, 5> life{0.13, 0.09, 0.07, 0.045, 0.03};
    std::array<Osc, 5> partial{};
    Noise noise(37);
    OnePole tick, soft;
    Play(b, 0.008, 0.42, [&](double t) {  // rings out a moment after the knock
        double v = 0;
        for (std::size_t k = 0; k < partial.size(); ++k) v += partial[k].Sine(hz[k]) * level[k] * Pluck(t, 0.001, life[k]);
        v += 0.4 * tick.HighPass(noise.Next(), 2500) * Pluck(t, 0.0003, 0.003);
        return soft.LowPass(v, 4500);
    });
    return b;
}

// "CarHit 2": a plastic crunch, a quick run of crackles.
Buffer CarHitCrunch()
{
    Buffer b(0.3);
    Noise noise(41);
    constexpr std::array<double, 6> at{0.0, 0.022, 0.047, 0.075, 0.11, 0.15};
    constexpr std::array<double, 6> level{1.0, 0.8, 0.65, 0.5, 0.35, 0.2};
    for (std::size_t g = 0; g < at.size(); ++g) {
        Biquad grain;
        const double centre = 900.0 + 900.0 * noise.Unit();
        Play(b, at[g], 0.06,
             [&](double t) { return grain.BandPass(noise.Next(), centre, 1.4) * Pluck(t, 0.001, 0.014) * level[g]; });
    }
    b.Normalize(1.0);
    b.Saturate(3.0);  // crackles are all spikes; clipped softly they crunch and carry
    return b;
}

// "CarHit 3": a springy boing that bounces up.
Buffer CarHitBoing()
{
    Buffer b(0.45);
    Osc tone, octave;
    Play(b, 0, 0.45, [&](double t) {
        const double wobble = 1.0 + 0.07 * std::sin(kTwoPi * 14.0 * t) * std::exp(-t / 0.2);
        const double hz = (200.0 + 160.0 * (1.0 - std::exp(-t / 0.07))) * wobble;
        return (tone.Sine(hz) + 0.2 * octave.Sine(hz * 2.0)) * Pluck(t, 0.003, 0.12);
    });
    return b;
}

// "CarHit 4": a loose rattle, like a bumper shaking after the knock.
Buffer CarHitRattle()
{
    Buffer b(0.4);
    Noise noise(43);
    Biquad rattle;
    Play(b, 0.05, 0.4, [&](double t) {  // it shakes just after the knock
        const double shake = 0.5 + 0.5 * std::sin(kTwoPi * 26.0 * t);
        return rattle.BandPass(noise.Next(), 1500, 2.5) * std::pow(shake, 3) * Pluck(t, 0.004, 0.1);
    });
    b.Normalize(1.0);
    b.Saturate(2.5);
    return b;
}

// The pedestrian: a cartoon "oof" (a voice through two vowel formants, falling) over a soft
// bump, ending in a little bounce.
Buffer BoyHit()
{
    Buffer b(0.5);
    Osc voice;
    Biquad f1, f2;
    Play(b, 0, 0.3, [&](double t) {
        const double hz = 320.0 - 110.0 * t / 0.3;
        const double source = voice.Saw(hz);
        const double vowel = f1.BandPass(source, 420, 5) + 0.45 * f2.BandPass(source, 900, 7);
        return 2.5 * vowel * Gate(t, 0.015, 0.12, 0.3);
    });
    Thump(b, 0, 160, 90, 0.04, 0.4);
    Osc spring;
    Play(b, 0.2, 0.3, [&](double t) {
        const double hz = 300.0 + 200.0 * (1.0 - std::exp(-t / 0.05)) * (1.0 + 0.06 * std::sin(kTwoPi * 18.0 * t));
        return 0.35 * spring.Sine(hz) * Pluck(t, 0.004, 0.07);
    });
    return b;
}

}  // namespace synth
