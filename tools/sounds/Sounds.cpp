#include "tools/sounds/Sounds.h"

#include <array>

#include "tools/sounds/Synth.h"

namespace synth {
namespace {

// Runs `sample(t)` for `seconds` (t from 0) and mixes it into `out` from `start`.
template <class F>
void Play(Buffer& out, double start, double seconds, F&& sample)
{
    const int first = Samples(start);
    const int count = Samples(seconds);
    for (int i = 0; i < count; ++i) out.Add(first + i, sample(static_cast<double>(i) / kRate));
}

// A struck bell or glockenspiel bar: a few slightly stretched partials, upper ones dying first.
void Bell(Buffer& out, double start, double hz, double decay, double gain)
{
    constexpr std::array<double, 4> ratio{1.0, 2.0, 3.01, 4.17};
    constexpr std::array<double, 4> level{1.0, 0.32, 0.12, 0.06};
    constexpr std::array<double, 4> life{1.0, 0.55, 0.35, 0.2};
    std::array<Osc, 4> partial{};
    Play(out, start, decay * 5.0, [&](double t) {
        double v = 0;
        for (std::size_t k = 0; k < partial.size(); ++k)
            v += partial[k].Sine(hz * ratio[k]) * level[k] * Pluck(t, 0.002, decay * life[k]);
        return v * gain;
    });
}

// A soft low knock, the body of every bump.
void Thump(Buffer& out, double start, double fromHz, double toHz, double decay, double gain)
{
    Osc body;
    Play(out, start, decay * 6.0, [&](double t) {
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
        return body.Sine(hz) * Pluck(t, 0.002, decay) * gain;
    });
}

// Runs a low-pass around a looping buffer twice, so its state at the start is the one it has
// at the end: the filtered loop keeps its seam closed.
void LoopLowPass(Buffer& b, double hz)
{
    Biquad filter;
    std::vector<double> out(static_cast<std::size_t>(b.size()));
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < b.size(); ++i) out[static_cast<std::size_t>(i)] = filter.LowPass(b[i], hz);
    for (int i = 0; i < b.size(); ++i) b[i] = out[static_cast<std::size_t>(i)];
}

// Levels a one-shot, cuts the tail once it is 60 dB down and closes both ends without a click.
Buffer Finished(Buffer b, double peak, double fadeOut)
{
    b.Normalize(peak);
    b.TrimTail(peak * 0.001);
    b.FadeEdges(0.0005, fadeOut);
    return b;
}

// ---------------------------------------------------------------- interface

std::vector<float> Click()
{
    Buffer b(0.06);
    Osc tone;
    Noise noise(11);
    OnePole air;
    Play(b, 0, 0.06, [&](double t) {
        const double hz = 900.0 + 900.0 * std::exp(-t / 0.004);
        return tone.Sine(hz) * Pluck(t, 0.0008, 0.011) + 0.25 * air.HighPass(noise.Next(), 3000) * Pluck(t, 0.0002, 0.002);
    });
    return Finished(b, 0.7, 0.005).ToFloat();
}

std::vector<float> CoinWin()
{
    Buffer b(0.7);
    Osc first, second, shine;
    OnePole soft1, soft2;
    Play(b, 0, 0.075, [&](double t) { return soft1.LowPass(first.Pulse(Note(83)), 5000) * Gate(t, 0.002, 0.01, 0.075); });
    Play(b, 0.075, 0.62, [&](double t) {
        return soft2.LowPass(second.Pulse(Note(88)), 5000) * Pluck(t, 0.002, 0.16) +
               0.25 * shine.Sine(Note(100)) * Pluck(t, 0.002, 0.07);
    });
    return Finished(b, 0.6, 0.02).ToFloat();
}

std::vector<float> EventSound()
{
    Buffer b(1.2);
    constexpr std::array<int, 5> rising{84, 88, 91, 96, 100};
    for (std::size_t i = 0; i < rising.size(); ++i)
        Bell(b, 0.06 * static_cast<double>(i), Note(rising[i]), 0.22, 1.0 - 0.1 * static_cast<double>(i));
    Noise noise(17);
    OnePole glitter;
    Play(b, 0.05, 0.9, [&](double t) {
        const double grain = noise.Unit() < 0.004 ? 1.0 : 0.0;  // sparse sparkles
        return glitter.HighPass(noise.Next() * 0.3 + grain, 6000) * Swell(t, 0.25, 0.9) * 0.15;
    });
    b.Echo(0.09, 0.3, 4000);
    return Finished(b, 0.75, 0.05).ToFloat();
}

// ---------------------------------------------------------------- jingles

std::vector<float> LevelComplete()
{
    Buffer b(2.4);
    constexpr std::array<int, 4> run{72, 76, 79, 84};  // C5 E5 G5 C6
    for (std::size_t i = 0; i < run.size(); ++i) Bell(b, 0.11 * static_cast<double>(i), Note(run[i]), i == 3 ? 0.5 : 0.18, 1.0);
    for (int note : {72, 76, 79, 84}) Bell(b, 0.55, Note(note), 0.45, 0.45);
    Bell(b, 0.62, Note(91), 0.2, 0.3);    // G6
    Bell(b, 0.72, Note(96), 0.2, 0.25);   // C7
    Bell(b, 0.82, Note(100), 0.25, 0.2);  // E7
    // A warm chord underneath the last notes.
    std::array<Osc, 3> pad{};
    constexpr std::array<int, 3> chord{60, 64, 67};
    OnePole warm;
    Play(b, 0.33, 1.9, [&](double t) {
        double v = 0;
        for (std::size_t k = 0; k < pad.size(); ++k) v += pad[k].Triangle(Note(chord[k]));
        return warm.LowPass(v, 1500) * Swell(t, 0.3, 1.9) * 0.12;
    });
    b.Echo(0.12, 0.25, 3500);
    return Finished(b, 0.8, 0.2).ToFloat();
}

std::vector<float> GameOver()
{
    Buffer b(2.0);
    struct Step {
        int note;
        double start, length;
    };
    constexpr std::array<Step, 4> falling{{{67, 0.0, 0.32}, {66, 0.36, 0.32}, {65, 0.72, 0.32}, {64, 1.08, 0.85}}};
    for (const Step& s : falling) {
        Osc reed, reed2;
        Biquad mouth;
        Play(b, s.start, s.length, [&](double t) {
            const double bend = 1.0 + 0.018 * std::exp(-t / 0.04);  // slides into the note
            const double vibrato = t > 0.25 ? 1.0 + 0.012 * std::sin(kTwoPi * 5.5 * t) : 1.0;
            const double hz = Note(s.note) * bend * vibrato;
            const double wah = 300.0 + 1500.0 * Swell(t, std::min(0.12, s.length * 0.4), s.length);
            const double v = reed.Saw(hz) + 0.4 * reed2.Pulse(hz * 0.5, 0.3);
            const double release = s.length > 0.5 ? 0.45 : 0.08;  // the last note dies away
            return mouth.LowPass(v, wah, 1.4) * Gate(t, 0.03, release, s.length);
        });
    }
    b.Saturate(1.4);
    return Finished(b, 0.75, 0.05).ToFloat();
}

// ---------------------------------------------------------------- cars

std::vector<float> CarEngine()
{
    // Two seconds that repeat exactly: the firing rate and every wobble complete whole cycles.
    constexpr double kLength = 2.0;
    constexpr double kFiring = 42.0;  // Hz; kFiring * kLength is whole
    Buffer b(kLength, true);
    Noise noise(23);
    std::array<double, 10> offset{};
    for (double& o : offset) o = noise.Unit();
    Buffer rumble(kLength, true);
    for (int i = 0; i < rumble.size(); ++i) rumble[i] = noise.Next();
    LoopLowPass(rumble, 260);
    rumble.Normalize(1.0);
    for (int i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cycles = kFiring * t + 0.35 * std::sin(kTwoPi * t / kLength);  // a lazy idle wobble
        double v = 0;
        for (std::size_t k = 0; k < offset.size(); ++k) {
            const double n = static_cast<double>(k + 1);
            const double level = (k == 1 || k == 2 ? 1.4 : 1.0) / std::pow(n, 1.2);
            v += level * std::sin(kTwoPi * (n * cycles + offset[k]));
        }
        const double firing = 0.5 + 0.5 * std::sin(kTwoPi * cycles);
        const double lump = 0.8 + 0.2 * std::sin(kTwoPi * cycles * 0.5);  // one cylinder a little louder
        b[i] = (0.7 * v + 0.9 * rumble[i] * firing) * lump;
    }
    LoopLowPass(b, 1800);
    b.Saturate(1.6);
    b.Normalize(0.6);
    return b.ToFloat();
}

std::vector<float> CarDrift()
{
    constexpr double kLength = 0.9;
    Buffer b(kLength);
    Osc s1, s2, s3;
    Noise noise(29);
    Biquad hiss;
    OnePole grip;
    Play(b, 0, kLength, [&](double t) {
        const double rough = 0.7 + 6.0 * grip.LowPass(noise.Next(), 25);
        const double hz = (1250.0 - 300.0 * t / kLength) * (1.0 + 0.02 * std::sin(kTwoPi * 7.0 * t));
        const double squeal = 0.6 * s1.Sine(hz) + 0.15 * s2.Sine(hz * 2.01) + 0.1 * s3.Triangle(hz * 0.5);
        return (squeal * rough + 0.8 * hiss.BandPass(noise.Next(), 2600, 1.2)) * Gate(t, 0.05, 0.35, kLength);
    });
    return Finished(b, 0.6, 0.01).ToFloat();
}

std::vector<float> CarHitDefault()
{
    Buffer b(0.35);
    Thump(b, 0, 130, 55, 0.09, 1.0);
    Osc knock;
    Noise noise(31);
    OnePole dull;
    Play(b, 0, 0.3, [&](double t) {
        return 0.35 * knock.Sine(420.0 * (1.0 + 0.1 * std::exp(-t / 0.01))) * Pluck(t, 0.001, 0.035) +
               1.2 * dull.LowPass(noise.Next(), 1400) * Pluck(t, 0.0005, 0.02);
    });
    return Finished(b, 0.85, 0.02).ToFloat();
}

// "CarHit 0": a cartoon bonk.
std::vector<float> CarHitBonk()
{
    Buffer b(0.3);
    Osc tone, edge;
    Play(b, 0, 0.3, [&](double t) {
        const double hz = 320.0 + 380.0 * std::exp(-t / 0.025);
        return tone.Sine(hz) * Pluck(t, 0.001, 0.07) + 0.3 * edge.Triangle(hz * 1.5) * Pluck(t, 0.001, 0.04);
    });
    Thump(b, 0, 160, 70, 0.04, 0.5);
    return Finished(b, 0.8, 0.02).ToFloat();
}

// "CarHit 1": a bright metal clank.
std::vector<float> CarHitClank()
{
    Buffer b(0.5);
    constexpr std::array<double, 5> hz{523, 1307, 2148, 3011, 3870};
    constexpr std::array<double, 5> level{1.0, 0.7, 0.5, 0.3, 0.2};
    constexpr std::array<double, 5> life{0.18, 0.12, 0.08, 0.06, 0.04};
    std::array<Osc, 5> partial{};
    Noise noise(37);
    OnePole tick, soft;
    Play(b, 0, 0.5, [&](double t) {
        double v = 0;
        for (std::size_t k = 0; k < partial.size(); ++k) v += partial[k].Sine(hz[k]) * level[k] * Pluck(t, 0.001, life[k]);
        v += 0.6 * tick.HighPass(noise.Next(), 2000) * Pluck(t, 0.0003, 0.004);
        return soft.LowPass(v, 5000);
    });
    Thump(b, 0, 140, 80, 0.05, 0.6);
    return Finished(b, 0.7, 0.02).ToFloat();
}

// "CarHit 2": a plastic crunch, a few grains of noise.
std::vector<float> CarHitCrunch()
{
    Buffer b(0.4);
    Noise noise(41);
    constexpr std::array<double, 5> at{0.0, 0.03, 0.07, 0.12, 0.18};
    constexpr std::array<double, 5> level{1.0, 0.7, 0.55, 0.4, 0.25};
    for (std::size_t g = 0; g < at.size(); ++g) {
        Biquad grain;
        const double centre = 1300.0 + 800.0 * noise.Unit();
        Play(b, at[g], 0.06,
             [&](double t) { return grain.BandPass(noise.Next(), centre, 0.9) * Pluck(t, 0.001, 0.012) * level[g] * 2.0; });
    }
    Thump(b, 0, 150, 90, 0.06, 0.7);
    return Finished(b, 0.8, 0.02).ToFloat();
}

// "CarHit 3": a springy boing.
std::vector<float> CarHitBoing()
{
    Buffer b(0.55);
    Osc tone, octave;
    Play(b, 0, 0.55, [&](double t) {
        const double wobble = 1.0 + 0.08 * std::sin(kTwoPi * 16.0 * t) * std::exp(-t / 0.2);
        const double hz = (180.0 + 140.0 * (1.0 - std::exp(-t / 0.08))) * wobble;
        return (tone.Sine(hz) + 0.25 * octave.Sine(hz * 2.0)) * Pluck(t, 0.003, 0.16);
    });
    Thump(b, 0, 140, 70, 0.04, 0.6);
    return Finished(b, 0.8, 0.03).ToFloat();
}

// "CarHit 4": a dull thud with a loose rattle.
std::vector<float> CarHitRattle()
{
    Buffer b(0.45);
    Thump(b, 0, 110, 60, 0.08, 1.0);
    Noise noise(43);
    Biquad rattle;
    Play(b, 0.01, 0.4, [&](double t) {
        const double shake = 0.5 + 0.5 * std::sin(kTwoPi * 38.0 * t);
        return rattle.BandPass(noise.Next(), 2200, 2.0) * shake * shake * Pluck(t, 0.005, 0.12) * 1.4;
    });
    return Finished(b, 0.8, 0.02).ToFloat();
}

std::vector<float> CarHorn()
{
    Buffer b(0.7);
    const auto honk = [&](double start, double length) {
        Osc low, high;
        Biquad horn;
        Play(b, start, length, [&](double t) {
            const double settle = 0.97 + 0.03 * (1.0 - std::exp(-t / 0.02));
            const double v = low.Saw(392.0 * settle) + 0.8 * high.Saw(494.0 * settle);
            return horn.LowPass(v, 2000, 0.9) * Gate(t, 0.012, 0.04, length);
        });
    };
    honk(0.0, 0.2);
    honk(0.3, 0.36);
    b.Saturate(2.0);
    return Finished(b, 0.75, 0.02).ToFloat();
}

// "CarExit 0": a car whooshing past.
std::vector<float> CarExitWhoosh()
{
    constexpr double kLength = 0.9;
    Buffer b(kLength);
    Noise noise(47);
    Biquad air;
    Osc motor;
    OnePole muffle;
    Play(b, 0, kLength, [&](double t) {
        const double near = Swell(t, 0.38, kLength);
        const double centre = 500.0 + 2200.0 * near;
        const double hz = 170.0 - 40.0 * t / kLength;  // the pitch drops as it passes
        return air.BandPass(noise.Next(), centre, 1.4) * near * std::sqrt(near) * 1.5 +
               0.4 * muffle.LowPass(motor.Saw(hz), 800) * near;
    });
    return Finished(b, 0.75, 0.02).ToFloat();
}

// "CarExit 1": a little car zooming away.
std::vector<float> CarExitZoom()
{
    constexpr double kLength = 0.75;
    Buffer b(kLength);
    Osc a, c;
    Biquad body, hiss;
    Noise noise(53);
    Play(b, 0, kLength, [&](double t) {
        const double x = t / kLength;
        const double hz = 140.0 + 260.0 * std::pow(x, 0.7);
        const double v = body.LowPass(a.Saw(hz) + 0.5 * c.Saw(hz * 1.005), 400.0 + 2400.0 * x, 1.1);
        return (v + 0.15 * hiss.BandPass(noise.Next(), 3000, 1.0)) * Gate(t, 0.03, 0.35, kLength);
    });
    return Finished(b, 0.7, 0.02).ToFloat();
}

// ---------------------------------------------------------------- people

// "Oof": a short voiced grunt through two vowel formants, over a soft bump.
std::vector<float> BoyHit()
{
    constexpr double kLength = 0.45;
    Buffer b(kLength);
    Osc voice;
    Biquad f1, f2, f3, breathFilter;
    Noise noise(59);
    Play(b, 0, 0.42, [&](double t) {
        const double hz = 270.0 - 90.0 * t / 0.42;
        const double source = voice.Saw(hz);
        const double vowel =
            f1.BandPass(source, 520, 6) + 0.5 * f2.BandPass(source, 1050, 8) + 0.1 * f3.BandPass(source, 2500, 10);
        const double breath = 0.05 * breathFilter.BandPass(noise.Next(), 1200, 1.0);
        return (vowel * 3.0 + breath) * Gate(t, 0.02, 0.2, 0.42);
    });
    Thump(b, 0, 140, 80, 0.04, 0.4);
    return Finished(b, 0.8, 0.02).ToFloat();
}

// ---------------------------------------------------------------- music

// Twelve calm seconds at 80 beats a minute: four bars of C major seven, A minor seven,
// F major seven and G, with a pad, a bass, a music-box arpeggio, a flute tune and a soft shaker.
// Everything is written into a wrapping buffer, so the tails at the end ring on at the start.
std::vector<float> HomeBg()
{
    constexpr double kBeat = 0.75;
    constexpr double kBar = 4 * kBeat;
    Buffer b(4 * kBar, true);

    struct Bar {
        int bass;
        std::array<int, 4> pad;
        std::array<int, 8> arpeggio;
    };
    constexpr std::array<Bar, 4> bars{{
        {48, {60, 64, 67, 71}, {84, 88, 91, 95, 96, 95, 91, 88}},  // Cmaj7
        {45, {60, 64, 67, 69}, {81, 84, 88, 91, 93, 91, 88, 84}},  // Am7
        {41, {60, 64, 65, 69}, {77, 81, 84, 88, 89, 88, 84, 81}},  // Fmaj7
        {43, {59, 62, 67, 69}, {79, 83, 86, 91, 93, 91, 86, 83}},  // G add 9
    }};

    Buffer pad(4 * kBar, true);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double start = kBar * static_cast<double>(i);
        for (int note : bars[i].pad) {
            Osc left, right, under;
            const double hz = Note(note);
            Play(pad, start, kBar + 1.0, [&](double t) {
                const double v = left.Triangle(hz * 1.0017) + right.Triangle(hz / 1.0017) + 0.4 * under.Sine(hz / 2);
                return v * Gate(t, 0.6, 1.2, kBar + 1.0);
            });
        }
        // Bass on beats one and three, the fifth on the third.
        for (int beat : {0, 2}) {
            Osc root, second;
            const double hz = Note(bars[i].bass + (beat == 2 ? 7 : 0));
            Play(b, start + beat * kBeat, 1.6,
                 [&](double t) { return (root.Sine(hz) + 0.3 * second.Sine(hz * 2)) * Pluck(t, 0.006, 0.45) * 0.32; });
        }
        // Music box on the eighths, the downbeats a touch louder.
        for (std::size_t k = 0; k < bars[i].arpeggio.size(); ++k) {
            const double accent = k % 4 == 0 ? 1.0 : 0.7;
            Bell(b, start + kBeat * 0.5 * static_cast<double>(k), Note(bars[i].arpeggio[k]), 0.25, 0.12 * accent);
        }
    }
    LoopLowPass(pad, 1600);
    b.Mix(pad, 0, 0.13);

    // The tune, in beats from the loop's start.
    struct Tone {
        double beat, beats;
        int note;
    };
    constexpr std::array<Tone, 13> tune{{
        {0, 1.5, 76},
        {1.5, 0.5, 74},
        {2, 2, 72},
        {4, 1.5, 72},
        {5.5, 0.5, 74},
        {6, 2, 76},
        {8, 1, 77},
        {9, 1, 76},
        {10, 1, 74},
        {11, 1, 72},
        {12, 2.5, 74},
        {14.5, 0.5, 72},
        {15, 1, 71},
    }};
    Noise noise(61);
    for (const Tone& tone : tune) {
        Osc flute, overtone;
        OnePole breath;
        const double length = tone.beats * kBeat;
        const double hz = Note(tone.note);
        Play(b, tone.beat * kBeat, length + 0.3, [&](double t) {
            const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.4);
            const double v =
                flute.Sine(hz * vibrato) + 0.15 * overtone.Sine(2 * hz * vibrato) + 0.04 * breath.HighPass(noise.Next(), 2500);
            return v * Gate(t, 0.08, 0.3, length + 0.3) * 0.22;
        });
    }

    // A shaker on the off-beats, barely there.
    for (int k = 0; k < 16; ++k) {
        OnePole shaker;
        Play(b, (k + 0.5) * kBeat, 0.08,
             [&](double t) { return shaker.HighPass(noise.Next(), 5000) * Pluck(t, 0.004, 0.02) * 0.05; });
    }

    b.Echo(kBeat * 0.75, 0.28, 2500);
    b.Normalize(0.55);
    return b.ToFloat();
}

constexpr std::array<SoundRecipe, 18> kRecipes{{
    {"HomeBg", SoundUse::Music, true, true, 0.6f, &HomeBg},
    {"Click", SoundUse::SoundEffect, false, false, 0.8f, &Click},
    {"CarDrift", SoundUse::SoundEffect, false, false, 0.6f, &CarDrift},
    {"CarEngine", SoundUse::SoundEffect, false, true, 0.5f, &CarEngine},
    {"CarHitDefault", SoundUse::SoundEffect, false, false, 1.0f, &CarHitDefault},
    {"CarHit 0", SoundUse::SoundEffect, false, false, 0.8f, &CarHitBonk},
    {"CarHit 1", SoundUse::SoundEffect, false, false, 0.7f, &CarHitClank},
    {"CarHit 2", SoundUse::SoundEffect, false, false, 0.8f, &CarHitCrunch},
    {"CarHit 3", SoundUse::SoundEffect, false, false, 0.8f, &CarHitBoing},
    {"CarHit 4", SoundUse::SoundEffect, false, false, 0.8f, &CarHitRattle},
    {"CarHorn", SoundUse::SoundEffect, false, false, 0.8f, &CarHorn},
    {"CarExit 0", SoundUse::SoundEffect, false, false, 0.8f, &CarExitWhoosh},
    {"CarExit 1", SoundUse::SoundEffect, false, false, 0.8f, &CarExitZoom},
    {"BoyHit", SoundUse::SoundEffect, false, false, 1.0f, &BoyHit},
    {"LevelComplete", SoundUse::SoundEffect, false, false, 1.0f, &LevelComplete},
    {"GameOver", SoundUse::SoundEffect, false, false, 1.0f, &GameOver},
    {"CoinWin", SoundUse::SoundEffect, false, false, 0.9f, &CoinWin},
    {"EventSound", SoundUse::SoundEffect, false, false, 1.0f, &EventSound},
}};

}  // namespace

std::span<const SoundRecipe> SoundRecipes() { return kRecipes; }

const SoundRecipe* FindRecipe(std::string_view id)
{
    for (const SoundRecipe& recipe : kRecipes)
        if (recipe.id == id) return &recipe;
    return nullptr;
}

engine::ClipPtr Render(const SoundRecipe& recipe)
{
    const auto samples = recipe.render();
    return engine::AudioClip::FromSamples(std::string(recipe.id), samples, kRate);
}

}  // namespace synth
