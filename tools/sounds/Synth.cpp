/*
 * Building blocks for the recipes: a sample buffer with its effects, seeded noise, oscillators, a
 * plucked string, filters and envelopes. Oscillators, filters, noise and the string keep state and
 * yield one sample per call, so they must be called once per sample in time order, with a separate
 * instance for each voice or signal. Envelopes are pure functions of time in seconds. A buffer
 * that wraps folds late sound back to its start, which lets loops carry their tails across the
 * join.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <array>

namespace synth {
namespace {

// The polyBLEP correction around a jump of a wave at phase 0.
double Blep(double t, double dt)
{
    // `t` is the phase and `dt` the phase step per sample. Just after the jump the correction
    // climbs from -1 at t = 0 to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // In the last step before the wrap it climbs from 0 towards 1; elsewhere in the cycle the wave
    // is left alone.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Keeps frequencies between 1 Hz and 45% of the sample rate, 19845 Hz at 44.1 kHz, so that swept
// values cannot push a filter past half the rate.
double ClampHz(double hz) { return std::clamp(hz, 1.0, 0.45 * kRate); }

}  // namespace

// ---------------------------------------------------------------- buffer

void Buffer::Add(int index, double value)
{
    if (wraps_) {
        const int n = size();
        // The remainder is taken twice because % keeps the sign in C++: with 100 samples, index -3
        // gives -3, then 97. A wrapping buffer needs at least one sample, or this divides by zero.
        samples_[static_cast<std::size_t>(((index % n) + n) % n)] += value;
        return;
    }
    // Without wrapping, sound before the start is dropped, while sound past the end grows the
    // buffer with silence up to the index.
    if (index < 0) return;
    if (index >= size()) samples_.resize(static_cast<std::size_t>(index) + 1, 0.0);
    samples_[static_cast<std::size_t>(index)] += value;
}

void Buffer::Mix(const Buffer& other, double start, double gain)
{
    const int offset = Samples(start);
    // Going through Add gives a mix the same edge rules: a late sound lengthens a plain buffer and
    // comes round to the start of a wrapping one.
    for (int i = 0; i < other.size(); ++i) Add(offset + i, other[i] * gain);
}

void Buffer::Scale(double gain)
{
    for (double& s : samples_) s *= gain;
}

double Buffer::Peak() const
{
    double peak = 0;
    for (double s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

void Buffer::Normalize(double peak)
{
    const double current = Peak();
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (current > 0) Scale(peak / current);
}

void Buffer::Saturate(double drive)
{
    // Dividing by tanh(drive) keeps full scale at full scale while quieter samples come up: with a
    // drive of 2, 1 stays 1 and 0.5 becomes about 0.79. The drive must not be zero.
    for (double& s : samples_) s = std::tanh(s * drive) / std::tanh(drive);
}

void Buffer::TrimTail(double threshold)
{
    // Walks back from the end only, so quiet gaps inside the sound survive. A buffer that never
    // passes the threshold ends up empty.
    std::size_t end = samples_.size();
    while (end > 0 && std::abs(samples_[end - 1]) <= threshold) --end;
    samples_.resize(end);
}

void Buffer::FadeEdges(double inSeconds, double outSeconds)
{
    // Both lengths are capped at the buffer size, so in a very short sound the fades overlap and
    // multiply. The first and last samples become exactly 0; a fade over four samples runs 0,
    // 0.25, 0.5, 0.75.
    const int in = std::min(Samples(inSeconds), size());
    const int out = std::min(Samples(outSeconds), size());
    for (int i = 0; i < in; ++i) samples_[static_cast<std::size_t>(i)] *= static_cast<double>(i) / in;
    for (int i = 0; i < out; ++i) samples_[static_cast<std::size_t>(size() - 1 - i)] *= static_cast<double>(i) / out;
}

void Buffer::Echo(double delaySeconds, double feedback, double wetLowpassHz)
{
    const int delay = Samples(delaySeconds);
    const int n = size();
    // Besides skipping pointless delays, this keeps `from + n` below from going negative.
    if (delay <= 0 || delay >= n) return;
    const std::vector<double> dry = samples_;
    OnePole tone;
    // A wrapping buffer takes two passes: the second hears the first pass's tail at the start.
    const int passes = wraps_ ? 2 : 1;
    // `echo` reads samples already processed, so each repeat feeds the next one, quieter by
    // `feedback` and duller by the filter. In the second pass the places ahead of `i` still hold
    // the first pass, which is where the wrapped tail comes from.
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < n; ++i) {
            const int from = i - delay;
            double echo = 0;
            if (from >= 0) echo = samples_[static_cast<std::size_t>(from)];
            else if (wraps_ && pass > 0) echo = samples_[static_cast<std::size_t>(from + n)];
            else if (wraps_) echo = dry[static_cast<std::size_t>(from + n)];
            samples_[static_cast<std::size_t>(i)] =
                dry[static_cast<std::size_t>(i)] + feedback * tone.LowPass(echo, wetLowpassHz);
        }
    }
}

void Buffer::Reverb(double roomSize, double damping, double wet, double tailSeconds)
{
    // A mono Schroeder-Moorer room: eight damped combs in parallel, then four allpasses in series
    // (the classic "Freeverb" tuning, in samples at 44.1 kHz).
    struct Comb {
        std::vector<double> line;
        std::size_t at = 0;
        double store = 0;
    };
    struct Allpass {
        std::vector<double> line;
        std::size_t at = 0;
    };
    constexpr std::array<int, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<int, 4> kAllpasses{556, 441, 341, 225};
    std::array<Comb, 8> combs;
    std::array<Allpass, 4> allpasses;
    // The lines must be filled before use: their zeros make the room start silent, and their sizes
    // are the divisors in the index steps below.
    for (std::size_t i = 0; i < combs.size(); ++i) combs[i].line.assign(static_cast<std::size_t>(kCombs[i]), 0.0);
    for (std::size_t i = 0; i < allpasses.size(); ++i) allpasses[i].line.assign(static_cast<std::size_t>(kAllpasses[i]), 0.0);
    // Feedback runs from 0.7 to 0.98 and stays below 1, so the combs die away. A room size of 0.5
    // gives 0.84, and a damping of 0.5 gives 0.2.
    const double feedback = 0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0);
    const double damp = 0.4 * std::clamp(damping, 0.0, 1.0);
    Filter(tailSeconds, [&](double x) {
        // Scaled down because the combs build up: at a feedback of 0.84 a steady input grows by 1
        // / 0.16 = 6.25 in each of the eight, 50 in all, which 0.015 brings to 0.75.
        const double in = x * 0.015;
        double room = 0;
        for (Comb& c : combs) {
            // Read before it is overwritten, the slot holds what went in one line length ago,
            // about 25 ms for 1116 samples.
            const double out = c.line[c.at];
            c.store = out * (1.0 - damp) + c.store * damp;
            c.line[c.at] = in + c.store * feedback;
            c.at = (c.at + 1) % c.line.size();
            room += out;
        }
        for (Allpass& a : allpasses) {
            const double held = a.line[a.at];
            a.line[a.at] = room + held * 0.5;
            a.at = (a.at + 1) % a.line.size();
            // Each allpass takes the previous one's output, so `room` must be stored in the line
            // before it is replaced here.
            room = held - room;
        }
        return x + wet * 3.0 * room;
    });
}

std::vector<float> Buffer::ToFloat() const
{
    std::vector<float> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](double s) { return static_cast<float>(s); });
    return out;
}

// ---------------------------------------------------------------- noise

double Noise::Next() { return Unit() * 2.0 - 1.0; }

double Noise::Unit()
{
    // The SplitMix64 generator: the state moves by a fixed step and only a copy is mixed, so a
    // seed gives the same noise on every run and platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits divided by 2^53 fill a double exactly, giving 0 up to but not including 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// ---------------------------------------------------------------- oscillators

double Osc::Sine(double hz)
{
    const double v = std::sin(kTwoPi * phase_);
    Step(hz);
    return v;
}

double Osc::Sine(double hz, double modulation)
{
    // The modulation, in radians, bends only the value read. The phase itself moves on by `hz`
    // alone, so the pitch does not drift.
    const double v = std::sin(kTwoPi * phase_ + modulation);
    Step(hz);
    return v;
}

double Osc::Triangle(double hz)
{
    // Phases 0, 0.25, 0.5 and 0.75 give -1, 0, 1 and 0. The wave has no jump, so it needs no Blep.
    const double v = 1.0 - 4.0 * std::abs(phase_ - 0.5);
    Step(hz);
    return v;
}

double Osc::Saw(double hz)
{
    const double dt = hz / kRate;
    // At phase 0 the plain wave is -1 and the correction -1, so the result is 0, halfway through
    // the jump.
    const double v = 2.0 * phase_ - 1.0 - Blep(phase_, dt);
    Step(hz);
    return v;
}

double Osc::Pulse(double hz, double width)
{
    const double dt = hz / kRate;
    double v = phase_ < width ? 1.0 : -1.0;
    v += Blep(phase_, dt);
    // The upward jump lies at phase 0, the downward one at `width`; the shift moves the latter to
    // 0 so that the same correction fits, with its sign turned.
    v -= Blep(std::fmod(phase_ + 1.0 - width, 1.0), dt);
    Step(hz);
    return v;
}

// ---------------------------------------------------------------- plucked string

PluckedString::PluckedString(double hz, double decaySeconds, double brightness, std::uint64_t seed)
{
    // The averaging filter delays by half a sample; the allpass takes the fraction that is left.
    const double period = kRate / ClampHz(hz) - 0.5;
    // The 0.1 keeps the fraction between 0.1 and 1.1, away from 0, where the allpass coefficient
    // would reach 1. At 441 Hz the period is 99.5, so the line gets 99 samples, the fraction is
    // 0.5 and `tune_` is a third.
    const double whole = std::floor(period - 0.1);
    const double fraction = period - whole;
    tune_ = (1.0 - fraction) / (1.0 + fraction);
    // The gain for one trip round the line: `hz` trips a second bring the level down by 60 dB
    // after `decaySeconds`, before the averaging filter's own loss. At 441 Hz and one second it is
    // about 0.984.
    damping_ = std::pow(0.001, 1.0 / (ClampHz(hz) * std::max(decaySeconds, 0.01)));
    line_.resize(static_cast<std::size_t>(std::max(2.0, whole)));
    Noise noise(seed);
    OnePole tone;
    const double cutoff = 200.0 + 12000.0 * std::clamp(brightness, 0.0, 1.0);
    double mean = 0;
    // Fills the line with filtered noise and sums it in the same pass; a brighter string starts
    // with more high frequencies.
    for (double& s : line_) mean += (s = tone.LowPass(noise.Next(), cutoff));
    mean /= static_cast<double>(line_.size());
    for (double& s : line_) s -= mean;  // no DC to circulate
}

double PluckedString::Next()
{
    const double out = line_[at_];
    // Averaging with the previous output wears down high partials faster than low ones, as on a
    // real string. The allpass then adds the fractional delay, and the damped result replaces the
    // slot just read.
    const double average = 0.5 * (out + lastIn_);
    lastIn_ = out;
    const double shifted = tune_ * average + allpass_ - tune_ * lastOut_;
    allpass_ = average;
    lastOut_ = shifted;
    line_[at_] = shifted * damping_;
    at_ = (at_ + 1) % line_.size();
    return out;
}

// ---------------------------------------------------------------- filters

double OnePole::LowPass(double x, double hz)
{
    // The coefficient is worked out on each call, so the cutoff can sweep while `y_` carries on
    // without a jump.
    const double a = 1.0 - std::exp(-kTwoPi * ClampHz(hz) / kRate);
    y_ += a * (x - y_);
    return y_;
}

double Biquad::Run(double x, double b0, double b1, double b2, double a0, double a1, double a2)
{
    // The history holds plain inputs and outputs, not scaled ones, so coefficients may change
    // between samples. Dividing by a0 lets callers pass them without normalising.
    const double y = (b0 * x + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_) / a0;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double Biquad::BandPass(double x, double hz, double q)
{
    const double w0 = kTwoPi * ClampHz(hz) / kRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    // The gain is 1 at `hz` whatever `q` is; a higher `q` only narrows the band. `q` must not be
    // zero.
    return Run(x, alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(w0), 1.0 - alpha);
}

double Biquad::LowPass(double x, double hz, double q)
{
    const double w0 = kTwoPi * ClampHz(hz) / kRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double c = std::cos(w0);
    // At 0 Hz both coefficient sums are 2 - 2c, so low frequencies pass at a gain of 1.
    return Run(x, (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

// ---------------------------------------------------------------- envelopes

double Pluck(double t, double attack, double decay)
{
    if (t < 0) return 0;
    // With an attack of zero this branch is never taken, so nothing divides by zero. `decay` is a
    // time constant: that long after the attack the level is down to about 0.37.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Gate(double t, double attack, double release, double length)
{
    if (t < 0 || t >= length) return 0;
    if (t < attack) return t / attack;
    // With a length of 1 and a release of 0.2, t = 0.9 gives 0.5. The attack is tested first, so
    // it wins where the two overlap.
    if (t > length - release) return (length - t) / release;
    return 1;
}

double Swell(double t, double peak, double length)
{
    if (t <= 0 || t >= length) return 0;
    // A straight rise to `peak` and fall to `length`, rounded by the next line so that it starts,
    // turns and ends with no slope: 0.25 becomes about 0.16 and 0.5 stays 0.5.
    const double x = t < peak ? t / peak : (length - t) / (length - peak);
    return x * x * (3.0 - 2.0 * x);
}

}  // namespace synth
