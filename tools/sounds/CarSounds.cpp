// The cars on their way out: the engine hum under the exit drive, the tyre chirp as a car
// pulls out of its place, the horn of a car kept waiting, and the two sounds of leaving the lot.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Recipes.h"

namespace synth {

// A soft idle purr, a second that repeats exactly: the firing rate and every wobble complete
// whole cycles in the loop, and the filters go round it twice. Kept low and round so it can
// run under the music for a long drive-out without tiring the ear.
Buffer CarEngine()
{
    constexpr double kLength = 1.0;
    constexpr double kFiring = 38.0;  // Hz; kFiring * kLength is whole
    Buffer b(kLength, true);
    Noise noise(23);
    std::array<double, 8> offset{};
    for (double& o : offset) o = noise.Unit();
    Buffer rumble(kLength, true);
    for (int i = 0; i < rumble.size(); ++i) rumble[i] = noise.Next();
    Biquad rumbleTone;
    rumble.Filter(0, [&](double x) { return rumbleTone.LowPass(x, 220); });
    rumble.Normalize(1.0);
    for (int i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A lazy idle: the rate sways once a loop, a little faster twice.
        const double cycles = kFiring * t + 0.3 * std::sin(kTwoPi * t / kLength) + 0.08 * std::sin(2 * kTwoPi * t / kLength);
        double v = 0;
        for (std::size_t k = 0; k < offset.size(); ++k) {
            const double n = static_cast<double>(k + 1);
            const double level = (k == 1 || k == 3 ? 1.3 : 1.0) / std::pow(n, 1.5);
            v += level * std::sin(kTwoPi * (n * cycles + offset[k]));
        }
        const double firing = 0.75 + 0.25 * std::sin(kTwoPi * cycles);
        const double lump = 0.9 + 0.1 * std::sin(kTwoPi * cycles * 0.5);  // one cylinder a little louder
        b[i] = (0.8 * v + 0.35 * rumble[i] * firing) * lump;
    }
    Biquad warm;
    b.Filter(0, [&](double x) { return warm.LowPass(x, 700, 0.6); });
    b.Saturate(1.2);
    return b;
}

// A short, bright chirp of tyres turning out of the place, with a puff of air.
Buffer CarDrift()
{
    constexpr double kLength = 0.5;
    Buffer b(kLength);
    Osc squeal, upper;
    Noise noise(29);
    Biquad hiss;
    OnePole grip, soft;
    Play(b, 0, kLength, [&](double t) {
        const double x = t / kLength;
        const double rough = 0.75 + 0.25 * std::sin(kTwoPi * 31.0 * t) + 3.0 * grip.LowPass(noise.Next(), 30);
        const double hz = (980.0 - 260.0 * x) * (1.0 + 0.015 * std::sin(kTwoPi * 9.0 * t));
        const double tone = 0.55 * squeal.Sine(hz) + 0.12 * upper.Sine(hz * 2.0);
        const double air = hiss.BandPass(noise.Next(), 1800.0 - 600.0 * x, 0.9);
        return soft.LowPass(tone * rough * Gate(t, 0.02, 0.3, kLength) + 0.7 * air * Swell(t, 0.06, kLength), 5000);
    });
    return b;
}

// A friendly double toot, a major third, like a little city car.
Buffer CarHorn()
{
    Buffer b(0.62);
    const auto toot = [&](double start, double length) {
        Osc low, high;
        Biquad horn;
        Play(b, start, length, [&](double t) {
            const double settle = 0.975 + 0.025 * (1.0 - std::exp(-t / 0.015));
            const double v = low.Pulse(415.0 * settle, 0.4) + 0.75 * high.Pulse(523.0 * settle, 0.4);
            return horn.LowPass(v, 1700, 1.2) * Gate(t, 0.01, 0.05, length);
        });
    };
    toot(0.0, 0.14);
    toot(0.2, 0.3);
    b.Saturate(1.5);
    return b;
}

// "CarExit 0": a car whooshing past the barrier, the air rising and falling, the motor's pitch
// dropping as it goes by.
Buffer CarExitWhoosh()
{
    constexpr double kLength = 0.7;
    Buffer b(kLength);
    Noise noise(47);
    Biquad air, air2;
    Osc motor;
    OnePole muffle;
    Play(b, 0, kLength, [&](double t) {
        const double near = Swell(t, 0.4, kLength);
        const double centre = 450.0 + 1600.0 * near;
        const double hz = 150.0 - 45.0 * t / kLength;
        const double whoosh = air.BandPass(noise.Next(), centre, 1.1) + 0.5 * air2.BandPass(noise.Next(), centre * 2.0, 2.0);
        return whoosh * near * std::sqrt(near) * 1.4 + 0.35 * muffle.LowPass(motor.Saw(hz), 600) * near;
    });
    return b;
}

// "CarExit 1": a little car zooming away, its motor rising, a cartoon "vroom".
Buffer CarExitZoom()
{
    constexpr double kLength = 0.6;
    Buffer b(kLength);
    Osc a, c;
    Biquad body, hiss;
    Noise noise(53);
    Play(b, 0, kLength, [&](double t) {
        const double x = t / kLength;
        const double hz = 110.0 + 230.0 * std::pow(x, 0.6);
        const double v = body.LowPass(a.Saw(hz) + 0.5 * c.Saw(hz * 1.006), 350.0 + 1600.0 * x, 1.0);
        return (v + 0.12 * hiss.BandPass(noise.Next(), 2500, 1.0)) * Gate(t, 0.03, 0.32, kLength);
    });
    return b;
}

}  // namespace synth
