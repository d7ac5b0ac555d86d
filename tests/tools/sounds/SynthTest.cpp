// The synthesiser's building blocks where a slip would be heard: the string's tuning and the
// seam of a filtered loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tools/sounds/SoundContent.h"
#include "tools/sounds/Synth.h"

namespace {

using namespace synth;

// The pitch of a steady periodic signal, from the strongest autocorrelation peak between 50 Hz
// and 2 kHz, refined between lags.
double Pitch(const std::vector<double>& s)
{
    const auto correlation = [&](int lag) {
        double sum = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < s.size(); ++i)
            sum += s[i] * s[i + static_cast<std::size_t>(lag)];
        return sum;
    };
    int best = kRate / 2000;
    for (int lag = kRate / 2000; lag <= kRate / 50; ++lag)
        if (correlation(lag) > correlation(best)) best = lag;
    const double a = correlation(best - 1), b = correlation(best), c = correlation(best + 1);
    return kRate / (best + 0.5 * (a - c) / (a - 2 * b + c));
}

TEST(Synth, APluckedStringIsInTune)
{
    for (int midi : {45, 57, 64, 76}) {
        PluckedString string(Note(midi), 2.0, 0.4, 7);
        std::vector<double> s;
        for (int i = 0; i < kRate / 2; ++i) s.push_back(string.Next());
        s.erase(s.begin(), s.begin() + kRate / 10);  // past the noisy strike
        const double cents = 1200.0 * std::log2(Pitch(s) / Note(midi));
        EXPECT_NEAR(cents, 0.0, 5.0) << "note " << midi;
    }
}

TEST(Synth, FilteringALoopKeepsItsSeamClosed)
{
    // A square wave of whole cycles, low-passed: a filter that starts cold at the top of the loop
    // would ring there and open a seam.
    Buffer loop(0.5, true);
    for (int i = 0; i < loop.size(); ++i) loop[i] = (i / (kRate / 100)) % 2 ? 0.8 : -0.8;
    Biquad filter;
    loop.Filter(0, [&](double x) { return filter.LowPass(x, 300, 2.0); });
    const auto clip = engine::AudioClip::FromSamples("loop", loop.ToFloat(), kRate);
    EXPECT_TRUE(LoopsSeamlessly(*clip));
    EXPECT_EQ(loop.size(), Samples(0.5));  // a loop does not grow a tail

    Buffer once(0.5);
    once[0] = 1.0;
    Biquad ring;
    once.Filter(0.25, [&](double x) { return ring.LowPass(x, 300, 2.0); });
    EXPECT_EQ(once.size(), Samples(0.75));  // a one-shot keeps what rings on
}

TEST(Synth, AReverbedLoopStaysSeamless)
{
    Buffer loop(1.0, true);
    Osc tone;
    for (int i = kRate / 2; i < loop.size(); ++i) loop[i] = 0.5 * tone.Sine(440);  // sounds up to the seam
    loop.Reverb(0.6, 0.4, 0.3, 0);
    const auto clip = engine::AudioClip::FromSamples("room", loop.ToFloat(), kRate);
    EXPECT_TRUE(LoopsSeamlessly(*clip));
    EXPECT_GT(std::abs(loop[100]), 1e-3);  // the room still rings at the top of the loop
}

}  // namespace
