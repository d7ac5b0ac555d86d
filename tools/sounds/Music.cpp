// The home music: a light twelve-bar tune in C major at 128 beats a minute that goes round
// without an end. A flute sings the first and last four bars, a marimba the middle four; nylon
// plucks, a round bass and a soft pad carry the chords; a kick, a woodblock and a shaker keep
// time. Everything is written into wrapping buffers, so what rings past the end sounds at the
// start and the loop has no seam.
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Loudness.h"
#include "tools/sounds/Recipes.h"

namespace synth {
namespace {

constexpr double kBeat = 60.0 / 128.0;
constexpr int kBars = 12;
constexpr double kLength = kBars * 4 * kBeat;

double At(double beat) { return beat * kBeat; }

struct Chord {
    double beat, beats;
    int bass;                  // its root, low
    std::array<int, 4> notes;  // voiced close, around middle C
};

// Cmaj7 Am7 Dm7 G7 | Fmaj7 Em7 Am7 D7 | Fmaj7 G6 Em7-A7 Dm7-G7, and round to Cmaj7.
constexpr std::array<Chord, 14> kChords{{
    {0, 4, 48, {60, 64, 67, 71}},
    {4, 4, 45, {57, 60, 64, 67}},
    {8, 4, 50, {57, 60, 62, 65}},
    {12, 4, 43, {55, 59, 62, 65}},
    {16, 4, 41, {53, 57, 60, 64}},
    {20, 4, 40, {55, 59, 62, 64}},
    {24, 4, 45, {57, 60, 64, 67}},
    {28, 4, 50, {54, 57, 60, 62}},
    {32, 4, 41, {57, 60, 64, 65}},
    {36, 4, 43, {55, 59, 62, 64}},
    {40, 2, 40, {55, 59, 62, 64}},
    {42, 2, 45, {55, 57, 61, 64}},
    {44, 2, 50, {57, 60, 62, 65}},
    {46, 2, 43, {55, 59, 62, 65}},
}};

struct Tone {
    double beat, beats;
    int note;
};

// The tune: a rising figure answered a step lower, lifted to the D7 in the middle, and a
// turnaround that lands on the E it starts from.
constexpr Tone kTune[] = {
    // Cmaj7
    {0, 1, 76},
    {1, 1, 79},
    {2, 0.5, 81},
    {2.5, 0.5, 79},
    {3, 1, 76},
    // Am7
    {4, 1.5, 72},
    {5.5, 0.5, 74},
    {6, 2, 76},
    // Dm7
    {8, 1, 77},
    {9, 1, 81},
    {10, 0.5, 84},
    {10.5, 0.5, 81},
    {11, 1, 77},
    // G7
    {12, 1.5, 74},
    {13.5, 0.5, 76},
    {14, 1, 74},
    {15, 1, 71},
    // Fmaj7
    {16, 1, 72},
    {17, 1, 77},
    {18, 1, 81},
    {19, 0.5, 79},
    {19.5, 0.5, 77},
    // Em7
    {20, 1.5, 79},
    {21.5, 0.5, 76},
    {22, 2, 74},
    // Am7
    {24, 1, 72},
    {25, 1, 76},
    {26, 0.5, 81},
    {26.5, 0.5, 79},
    {27, 1, 76},
    // D7
    {28, 1.5, 78},
    {29.5, 0.5, 76},
    {30, 1.5, 74},
    {31.5, 0.5, 78},
    // Fmaj7
    {32, 1, 81},
    {33, 0.5, 79},
    {33.5, 0.5, 81},
    {34, 1, 84},
    {35, 1, 81},
    // G6
    {36, 1.5, 83},
    {37.5, 0.5, 81},
    {38, 2, 79},
    // Em7, A7
    {40, 1, 83},
    {41, 1, 79},
    {42, 1, 81},
    {43, 1, 79},
    // Dm7, G7
    {44, 1, 77},
    {45, 0.5, 76},
    {45.5, 0.5, 77},
    {46, 1.5, 79},
    {47.5, 0.5, 74},
};

std::uint64_t Seed(int a, int b) { return 0x5EED0000ull + static_cast<std::uint64_t>(a) * 131u + static_cast<std::uint64_t>(b); }

void Melody(Buffer& out)
{
    int index = 0;
    for (const Tone& tone : kTune) {
        ++index;
        const double hz = Note(tone.note);
        const double start = At(tone.beat);
        const bool middle = tone.beat >= 16 && tone.beat < 32;
        if (middle) {
            Mallet(out, start, hz, 0.5);
            Mallet(out, start, hz * 2.0, 0.08);  // a hint of the octave, for shine
        } else {
            Flute(out, start, hz, At(tone.beats) * 0.92, 0.3, Seed(1, index));
            Mallet(out, start, hz, 0.1);  // a soft strike defines the onset
        }
        // The last four bars: a music box doubles the tune an octave up.
        if (tone.beat >= 32) Bell(out, start, hz * 2.0, 0.18, 0.05);
    }
}

// Eighth-note broken chords on the plucked string.
void Plucks(Buffer& out)
{
    constexpr std::array<int, 8> kPattern{0, 2, 1, 3, 2, 1, 3, 2};
    int n = 0;
    for (const Chord& chord : kChords) {
        const int eighths = static_cast<int>(chord.beats * 2);
        for (int k = 0; k < eighths; ++k) {
            const int note = chord.notes[static_cast<std::size_t>(kPattern[static_cast<std::size_t>(k)])];
            const double accent = k % 2 == 0 ? 1.0 : 0.75;
            StringPluck(out, At(chord.beat + 0.5 * k), Note(note), At(1.5), 0.22 * accent, Seed(2, ++n));
        }
    }
}

// Root and fifth, walking into the next chord by a half step from below.
void BassLine(Buffer& out)
{
    for (std::size_t i = 0; i < kChords.size(); ++i) {
        const Chord& chord = kChords[i];
        const Chord& next = kChords[(i + 1) % kChords.size()];
        int nextRoot = next.bass;
        while (nextRoot - chord.bass > 6) nextRoot -= 12;
        while (chord.bass - nextRoot > 6) nextRoot += 12;
        const double b = chord.beat;
        if (chord.beats >= 4) {
            Bass(out, At(b), Note(chord.bass), At(1.3), 0.5);
            Bass(out, At(b + 1.5), Note(chord.bass + 12), At(0.4), 0.3);
            Bass(out, At(b + 2), Note(chord.bass + 7), At(1.3), 0.42);
            Bass(out, At(b + 3.5), Note(nextRoot - 1), At(0.45), 0.32);
        } else {
            Bass(out, At(b), Note(chord.bass), At(0.9), 0.5);
            Bass(out, At(b + 1.5), Note(nextRoot - 1), At(0.45), 0.32);
        }
    }
}

void Pad(Buffer& out)
{
    for (const Chord& chord : kChords) {
        for (int note : chord.notes) {
            Osc a, b;
            const double hz = Note(note);
            const double length = At(chord.beats) + 0.4;
            Play(out, At(chord.beat), length,
                 [&](double t) { return (a.Triangle(hz * 1.002) + b.Triangle(hz / 1.002)) * Gate(t, 0.35, 0.5, length); });
        }
    }
    Biquad soft;
    out.Filter(0, [&](double x) { return soft.LowPass(x, 1100); });
}

void Drums(Buffer& low, Buffer& high)
{
    int n = 0;
    for (int bar = 0; bar < kBars; ++bar) {
        const double b = bar * 4.0;
        const bool light = bar >= 4 && bar < 8;  // the marimba bars breathe a little
        SoftKick(low, At(b), 0.7);
        if (!light) SoftKick(low, At(b + 2), 0.55);
        if (!light || bar == 7) SoftKick(low, At(b + 2.5), 0.3);
        for (int beat : {1, 3}) WoodBlock(high, At(b + beat), 820, 0.16, Seed(3, ++n));
        for (int k = 0; k < 8; ++k) Shaker(high, At(b + 0.5 * k), k % 2 ? 0.16 : 0.08, Seed(4, ++n));
    }
    // A little fill into the top of the loop.
    constexpr std::array<double, 3> kFill{46.5, 47.0, 47.5};
    for (std::size_t k = 0; k < kFill.size(); ++k)
        WoodBlock(high, At(kFill[k]), 1050 + 140.0 * static_cast<double>(k), 0.12, Seed(5, static_cast<int>(k)));
}

// Scales a part so that it sits `below` LU under the melody.
void Balance(Buffer& part, double melodyLoudness, double below)
{
    const auto samples = part.ToFloat();
    const double loudness = IntegratedLoudness(samples, kRate, Playback::Loop);
    if (loudness > kSilence) part.Scale(std::pow(10.0, (melodyLoudness - below - loudness) / 20.0));
}

}  // namespace

Buffer HomeBg()
{
    Buffer melody(kLength, true), plucks(kLength, true), bass(kLength, true), pad(kLength, true), low(kLength, true),
        high(kLength, true);
    Melody(melody);
    Plucks(plucks);
    BassLine(bass);
    Pad(pad);
    Drums(low, high);
    melody.Echo(At(0.75), 0.22, 2400);

    // The mix, by ear-weighted level under the tune.
    const auto tune = melody.ToFloat();
    const double sung = IntegratedLoudness(tune, kRate, Playback::Loop);
    Balance(plucks, sung, 7);
    Balance(bass, sung, 6);
    Balance(pad, sung, 14);
    Balance(low, sung, 10);
    Balance(high, sung, 13);

    Buffer room(kLength, true);
    for (const Buffer* part : {&melody, &plucks, &pad, &high}) room.Mix(*part, 0);
    room.Reverb(0.55, 0.5, 0.2, 0);
    Buffer mix(kLength, true);
    for (const Buffer* part : {&room, &bass, &low}) mix.Mix(*part, 0);
    return mix;
}

}  // namespace synth
