#include "tools/sounds/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace synth {
namespace {

constexpr double kMomentarySeconds = 0.4;
constexpr double kShortTermSeconds = 3.0;
constexpr double kHopSeconds = 0.1;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

// One biquad section, direct form I.
struct Section {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The K-weighting curve (a high shelf of about +4 dB for the head, then a high-pass at about
// 38 Hz), from the analogue prototypes of BS.1770, so that it holds at any sample rate.
std::array<Section, 2> KWeighting(int rate)
{
    const double fs = rate;
    std::array<Section, 2> k{};
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double kk = std::tan(std::numbers::pi * f0 / fs);
        const double vh = std::pow(10.0, gain / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + kk / q + kk * kk;
        k[0] = {(vh + vb * kk / q + kk * kk) / a0, 2.0 * (kk * kk - vh) / a0, (vh - vb * kk / q + kk * kk) / a0,
                2.0 * (kk * kk - 1.0) / a0, (1.0 - kk / q + kk * kk) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double kk = std::tan(std::numbers::pi * f0 / fs);
        const double a0 = 1.0 + kk / q + kk * kk;
        k[1] = {1.0, -2.0, 1.0, 2.0 * (kk * kk - 1.0) / a0, (1.0 - kk / q + kk * kk) / a0};
    }
    return k;
}

double LoudnessOf(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilence; }

// Squares of the K-weighted signal. A one-shot gets `tail` samples of silence after it so the
// filters' ringing counts; a loop goes round twice and keeps the second turn, so the filters
// enter it in the state they leave it.
std::vector<double> WeightedSquares(std::span<const float> samples, int rate, Playback playback, int tail)
{
    auto filters = KWeighting(rate);
    const auto weigh = [&](double x) { return filters[1].Run(filters[0].Run(x)); };
    const std::size_t n = samples.size();
    std::vector<double> squares;
    if (playback == Playback::Loop) {
        for (float s : samples) weigh(s);
        squares.reserve(n);
        for (float s : samples) squares.push_back(std::pow(weigh(s), 2));
    } else {
        squares.reserve(n + static_cast<std::size_t>(tail));
        for (float s : samples) squares.push_back(std::pow(weigh(s), 2));
        for (int i = 0; i < tail; ++i) squares.push_back(std::pow(weigh(0.0), 2));
    }
    return squares;
}

// Sums of squares over windows [end - width, end), on the sound's own timeline: before the start
// and after the end a one-shot is silent, a loop repeats.
class Energy {
public:
    Energy(const std::vector<double>& squares, Playback playback) : loop_(playback == Playback::Loop)
    {
        prefix_.assign(squares.size() + 1, 0.0);
        for (std::size_t i = 0; i < squares.size(); ++i) prefix_[i + 1] = prefix_[i] + squares[i];
    }

    long long size() const { return static_cast<long long>(prefix_.size()) - 1; }

    double Window(long long end, long long width) const { return Upto(end) - Upto(end - width); }

private:
    // The sum of squares from time 0 up to sample `at` (negative before the start).
    double Upto(long long at) const
    {
        const long long n = size();
        if (n == 0) return 0;
        if (!loop_) return prefix_[static_cast<std::size_t>(std::clamp(at, 0LL, n))];
        const long long turns = at >= 0 ? at / n : -((-at + n - 1) / n);
        return static_cast<double>(turns) * prefix_.back() + prefix_[static_cast<std::size_t>(at - turns * n)];
    }

    std::vector<double> prefix_;
    bool loop_;
};

// The loudest window of `width` samples that the sound can be heard through.
double MaxWindowLoudness(const Energy& energy, long long width, Playback playback)
{
    const long long last = playback == Playback::Loop ? energy.size() : energy.size() + width;
    double best = 0;
    for (long long end = 1; end <= last; ++end) best = std::max(best, energy.Window(end, width));
    return LoudnessOf(best / static_cast<double>(width));
}

// Gated integration over 400 ms blocks that start every 100 ms within the sound.
double GatedLoudness(const Energy& energy, long long soundLength, int rate)
{
    const auto width = static_cast<long long>(std::lround(kMomentarySeconds * rate));
    const auto hop = static_cast<long long>(std::lround(kHopSeconds * rate));
    std::vector<double> blocks;
    for (long long start = 0; start < soundLength; start += hop)
        blocks.push_back(energy.Window(start + width, width) / static_cast<double>(width));
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double z : blocks)
            if (LoudnessOf(z) > gate) sum += z, ++count;
        return count ? sum / count : 0.0;
    };
    const double ungated = gatedMean(kAbsoluteGate);
    if (ungated <= 0) return kSilence;
    return LoudnessOf(gatedMean(std::max(kAbsoluteGate, LoudnessOf(ungated) + kRelativeGate)));
}

// 4x oversampling with a windowed-sinc interpolator, 16 taps for each of the three in-between
// phases (the sinc is zero at whole samples, so phase 0 is the samples themselves).
double TruePeak(std::span<const float> samples, Playback playback)
{
    constexpr int kFactor = 4;
    constexpr int kHalf = 8;
    constexpr double kBeta = 8.0;
    std::array<std::array<double, 2 * kHalf>, kFactor> taps{};
    for (int phase = 1; phase < kFactor; ++phase) {
        double sum = 0;
        for (int j = 0; j < 2 * kHalf; ++j) {
            // Offset of input sample j from the point being estimated.
            const double t = static_cast<double>(j - kHalf + 1) - static_cast<double>(phase) / kFactor;
            const double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
            const double r = t / kHalf;
            const double window =
                std::cyl_bessel_i(0.0, kBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / std::cyl_bessel_i(0.0, kBeta);
            taps[static_cast<std::size_t>(phase)][static_cast<std::size_t>(j)] = sinc * window;
            sum += sinc * window;
        }
        for (double& tap : taps[static_cast<std::size_t>(phase)]) tap /= sum;
    }
    const auto n = static_cast<long long>(samples.size());
    const auto at = [&](long long i) -> double {
        if (playback == Playback::Loop) return samples[static_cast<std::size_t>(((i % n) + n) % n)];
        return i < 0 || i >= n ? 0.0 : samples[static_cast<std::size_t>(i)];
    };
    double peak = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    // Between sample i and i + 1; a one-shot also rings a little before and after itself.
    const long long first = playback == Playback::Loop ? 0 : -kHalf;
    const long long last = playback == Playback::Loop ? n : n + kHalf;
    for (long long i = first; i < last; ++i) {
        for (int phase = 1; phase < kFactor; ++phase) {
            double y = 0;
            for (int j = 0; j < 2 * kHalf; ++j)
                y += at(i + j - kHalf + 1) * taps[static_cast<std::size_t>(phase)][static_cast<std::size_t>(j)];
            peak = std::max(peak, std::abs(y));
        }
    }
    return Decibels(peak);
}

}  // namespace

double Decibels(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : kSilence; }

Loudness Measure(std::span<const float> samples, int rate, Playback playback)
{
    Loudness result;
    if (samples.empty() || rate <= 0) {
        result.samplePeak = result.truePeak = result.integrated = result.momentaryMax = result.shortTermMax = kSilence;
        return result;
    }
    const auto momentary = static_cast<long long>(std::lround(kMomentarySeconds * rate));
    const auto shortTerm = static_cast<long long>(std::lround(kShortTermSeconds * rate));
    const Energy energy(WeightedSquares(samples, rate, playback, static_cast<int>(momentary)), playback);

    double peak = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    result.seconds = static_cast<double>(samples.size()) / rate;
    result.samplePeak = Decibels(peak);
    result.truePeak = TruePeak(samples, playback);
    result.integrated = GatedLoudness(energy, static_cast<long long>(samples.size()), rate);
    result.momentaryMax = MaxWindowLoudness(energy, momentary, playback);
    result.shortTermMax = MaxWindowLoudness(energy, shortTerm, playback);
    return result;
}

double IntegratedLoudness(std::span<const float> samples, int rate, Playback playback)
{
    if (samples.empty() || rate <= 0) return kSilence;
    const auto momentary = static_cast<long long>(std::lround(kMomentarySeconds * rate));
    const Energy energy(WeightedSquares(samples, rate, playback, static_cast<int>(momentary)), playback);
    return GatedLoudness(energy, static_cast<long long>(samples.size()), rate);
}

double LevelledLoudness(const Loudness& loudness, Playback playback)
{
    return playback == Playback::Loop ? loudness.integrated : loudness.momentaryMax;
}

}  // namespace synth
