#pragma once
// Small building blocks for making the game's sounds: oscillators with a running phase (so
// pitch can glide), envelopes, seeded noise, simple filters and a buffer to mix into.
// Everything is computed in double from fixed seeds, so the same build gives the same samples.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Sample count of a duration.
inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A mono signal being built. Mixing past the end grows it; a looped buffer wraps instead, so
// tails of notes near the end ring on at the start and the loop has no seam.
class Buffer {
public:
    explicit Buffer(double seconds, bool wraps = false) : samples_(static_cast<std::size_t>(Samples(seconds))), wraps_(wraps) {}

    void Add(int index, double value);
    double& operator[](int index) { return samples_[static_cast<std::size_t>(index)]; }
    double operator[](int index) const { return samples_[static_cast<std::size_t>(index)]; }
    int size() const { return static_cast<int>(samples_.size()); }
    bool wraps() const { return wraps_; }

    // Mixes `other` in, starting at `start` seconds, scaled by `gain`.
    void Mix(const Buffer& other, double start, double gain = 1.0);
    void Scale(double gain);
    double Peak() const;
    // Scales so the loudest sample is `peak`.
    void Normalize(double peak);
    // Soft clip with tanh, `drive` times louder into the curve (for warmth, not loudness).
    void Saturate(double drive);
    // Drops the samples after the last one louder than `threshold`.
    void TrimTail(double threshold);
    // Short fades at both ends so a one-shot starts and stops without a click.
    void FadeEdges(double inSeconds, double outSeconds);
    // Echoes: y[n] = x[n] + feedback * y[n - delay]; a wrapping buffer echoes around the loop.
    void Echo(double delaySeconds, double feedback, double wetLowpassHz);
    // Runs `filter(x) -> y` over every sample in order. A one-shot first grows by `tailSeconds`
    // so what rings on is kept; a wrapping buffer is run round twice and keeps the second turn,
    // so the filter enters the loop in the state it leaves it and the seam stays closed.
    template <class F>
    void Filter(double tailSeconds, F&& filter)
    {
        if (wraps_) {
            for (double s : samples_) filter(s);
        } else {
            samples_.resize(samples_.size() + static_cast<std::size_t>(Samples(tailSeconds)), 0.0);
        }
        for (double& s : samples_) s = filter(s);
    }
    // A small room: `wet` of the reverberated sound joins the dry one.
    void Reverb(double roomSize, double damping, double wet, double tailSeconds);

    std::vector<float> ToFloat() const;

private:
    std::vector<double> samples_;
    bool wraps_;
};

// Uniform noise in [-1, 1] from a fixed seed (splitmix64).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    double Next();
    // Uniform in [0, 1).
    double Unit();

private:
    std::uint64_t state_;
};

// Oscillators keep their phase, so each sample may ask for a different frequency.
class Osc {
public:
    Osc() = default;
    explicit Osc(double phase) : phase_(phase) {}
    double Sine(double hz);
    // A sine whose phase is pushed by `modulation` radians: the carrier of FM tones.
    double Sine(double hz, double modulation);
    double Triangle(double hz);
    // Band-limited (polyBLEP) saw and pulse: bright without aliasing whistles.
    double Saw(double hz);
    double Pulse(double hz, double width = 0.5);

private:
    void Step(double hz)
    {
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
    }
    double phase_ = 0;  // in cycles, [0, 1)
};

// One-pole low-pass: smooths; for noise colour and soft tone.
class OnePole {
public:
    double LowPass(double x, double hz);
    double HighPass(double x, double hz) { return x - LowPass(x, hz); }

private:
    double y_ = 0;
};

// Biquad filters (RBJ cookbook); the coefficients follow the frequency given per sample.
class Biquad {
public:
    double BandPass(double x, double hz, double q);
    double LowPass(double x, double hz, double q = 0.707);

private:
    double Run(double x, double b0, double b1, double b2, double a0, double a1, double a2);
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A plucked string (Karplus-Strong): a burst of noise circulating in a tuned, damped delay line.
// It rings down by 60 dB in about `decaySeconds`; `brightness` in (0, 1] colours the pluck.
class PluckedString {
public:
    PluckedString(double hz, double decaySeconds, double brightness, std::uint64_t seed);
    double Next();

private:
    std::vector<double> line_;
    std::size_t at_ = 0;
    double allpass_ = 0, lastIn_ = 0, lastOut_ = 0, tune_ = 0, damping_ = 0;
};

// Envelopes of time t in seconds.
// Rises linearly over `attack`, then falls exponentially with time constant `decay`.
double Pluck(double t, double attack, double decay);
// Attack, hold at 1 until `length - release`, then a linear fall to 0 at `length`.
double Gate(double t, double attack, double release, double length);
// Smooth bump from 0 at t=0 to 1 at t=peak and back to 0 at t=length.
double Swell(double t, double peak, double length);

}  // namespace synth
