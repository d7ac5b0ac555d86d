// The interface: the button click, coins landing in the counter, and the chime of something
// gained (a theme unlocked, a hint granted).
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Recipes.h"

namespace synth {

// A crisp, soft "tick": a short wooden pop with a little air on the strike.
Buffer Click()
{
    Buffer b(0.07);
    Osc tone, body;
    Noise noise(11);
    OnePole air;
    Play(b, 0, 0.07, [&](double t) {
        const double hz = 1500.0 + 900.0 * std::exp(-t / 0.004);
        return tone.Sine(hz) * Pluck(t, 0.0006, 0.012) + 0.6 * body.Sine(620.0) * Pluck(t, 0.001, 0.018) +
               0.2 * air.HighPass(noise.Next(), 4000) * Pluck(t, 0.0002, 0.002);
    });
    return b;
}

// A two-note coin "ding-ding" and a rising sprinkle of high bells.
Buffer CoinWin()
{
    Buffer b(0.9);
    Osc first, second;
    OnePole soft1, soft2;
    Play(b, 0, 0.08, [&](double t) { return soft1.LowPass(first.Pulse(Note(83), 0.3), 4000) * Gate(t, 0.002, 0.015, 0.08); });
    Play(b, 0.08, 0.5, [&](double t) { return soft2.LowPass(second.Pulse(Note(88), 0.3), 4000) * Pluck(t, 0.002, 0.1); });
    constexpr std::array<int, 5> sprinkle{95, 98, 100, 103, 107};
    for (std::size_t i = 0; i < sprinkle.size(); ++i)
        Bell(b, 0.12 + 0.045 * static_cast<double>(i), Note(sprinkle[i]), 0.09, 0.35 - 0.04 * static_cast<double>(i));
    b.Echo(0.11, 0.2, 5000);
    return b;
}

// A warm chime: three bell notes rising to a held fifth, with a touch of shimmer.
Buffer EventSound()
{
    Buffer b(1.3);
    constexpr std::array<int, 4> rising{79, 84, 88, 91};  // G5 C6 E6 G6
    for (std::size_t i = 0; i < rising.size(); ++i)
        Bell(b, 0.07 * static_cast<double>(i), Note(rising[i]), i + 1 == rising.size() ? 0.22 : 0.14,
             1.0 - 0.12 * static_cast<double>(i));
    Bell(b, 0, Note(72), 0.24, 0.5);  // a soft C an octave down for warmth
    Noise noise(17);
    OnePole glitter;
    Play(b, 0.05, 0.8, [&](double t) {
        const double grain = noise.Unit() < 0.003 ? 1.0 : 0.0;  // sparse sparkles
        return glitter.HighPass(noise.Next() * 0.2 + grain, 6000) * Swell(t, 0.2, 0.8) * 0.1;
    });
    b.Reverb(0.4, 0.45, 0.14, 0.25);
    return b;
}

}  // namespace synth
