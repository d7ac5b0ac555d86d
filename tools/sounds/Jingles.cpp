// The two endings: a happy fanfare when the lot is cleared, a gentle falling "aww" when the
// level is lost.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Recipes.h"

namespace synth {
namespace {

// A soft brass voice: two detuned saws through a low-pass that opens on the attack.
void Brass(Buffer& out, double start, double hz, double length, double gain)
{
    constexpr double kRelease = 0.25;
    Osc a, b;
    Biquad tone;
    Play(out, start, length + kRelease, [&](double t) {
        const double open = 900.0 + 2200.0 * Pluck(t, 0.03, 0.25) + 400.0 * std::min(1.0, t / 0.5);
        const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::clamp((t - 0.3) / 0.3, 0.0, 1.0);
        const double v = a.Saw(hz * vibrato * 1.003) + b.Saw(hz * vibrato / 1.003);
        return gain * tone.LowPass(v, open, 0.8) * Gate(t, 0.02, kRelease, length + kRelease);
    });
}

}  // namespace

// "Ta-da-da-daaa!": a rising C major call on brass, a chord held under the top note, a timpani
// roll of soft kicks and a sprinkle of bells.
Buffer LevelComplete()
{
    Buffer b(2.6);
    constexpr std::array<int, 4> call{67, 72, 76, 79};  // G4 C5 E5 G5
    for (std::size_t i = 0; i < call.size(); ++i) {
        const bool last = i + 1 == call.size();
        Brass(b, 0.13 * static_cast<double>(i), Note(call[i]), last ? 0.8 : 0.1, last ? 0.5 : 0.42);
    }
    for (int note : {60, 64, 67}) Brass(b, 0.39, Note(note), 0.8, 0.22);  // the chord under it
    Bass(b, 0.39, Note(36), 0.75, 0.6);
    for (int k = 0; k < 3; ++k) SoftKick(b, 0.39 + 0.06 * k, 0.35 + 0.15 * k);
    constexpr std::array<int, 6> sparkle{84, 88, 91, 96, 100, 103};
    for (std::size_t i = 0; i < sparkle.size(); ++i) Bell(b, 0.45 + 0.06 * static_cast<double>(i), Note(sparkle[i]), 0.25, 0.12);
    b.Reverb(0.5, 0.5, 0.16, 0.35);
    return b;
}

// "Wah, wah, wah, waaah" on a muted horn, soft and round: four notes falling by half steps, the
// last one sighing away with a slow vibrato.
Buffer GameOver()
{
    Buffer b(2.2);
    struct Step {
        int note;
        double start, length;
    };
    constexpr std::array<Step, 4> falling{{{67, 0.0, 0.28}, {66, 0.34, 0.28}, {65, 0.68, 0.28}, {64, 1.02, 0.7}}};
    for (const Step& s : falling) {
        Osc reed, under;
        Biquad mute;
        const bool last = s.length > 0.5;
        Play(b, s.start, s.length, [&](double t) {
            const double bend = 1.0 + 0.015 * std::exp(-t / 0.05);  // slides down into the note
            const double vibrato = last && t > 0.2 ? 1.0 + 0.01 * std::sin(kTwoPi * 4.5 * t) : 1.0;
            const double droop = last ? 1.0 - 0.02 * std::max(0.0, t - 0.5) : 1.0;  // the sigh sinks a little
            const double hz = Note(s.note) * bend * vibrato * droop;
            const double wah = 350.0 + 900.0 * Swell(t, std::min(0.12, s.length * 0.4), s.length);
            const double v = reed.Saw(hz) + 0.5 * under.Triangle(hz * 0.5);
            return mute.LowPass(v, wah, 1.1) * Gate(t, 0.03, last ? 0.5 : 0.08, s.length);
        });
    }
    b.Reverb(0.4, 0.5, 0.12, 0.25);
    return b;
}

}  // namespace synth
