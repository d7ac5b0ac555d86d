/*
 * Turns linear progress into eased progress. Evaluate settles both ends itself, then picks a
 * formula by ease. Many families write out just their "in" curve and let Out and InOut derive the
 * other two, while Back and parts of Sine and Bounce have their own formulas. ToString names the
 * same enum values by position.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/Errors.h"

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness that meet at height 1. Since n is d squared, the first reaches
// n / (d * d) = 1 at t = 1 / d. The second bottoms out at 0.75 when t = 1.5 / d and is back at
// 0.25 + 0.75 = 1 when t = 2 / d.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2.f * t) / 2.f : 1.f - in(2.f - 2.f * t) / 2.f; }

float InSine(float t) { return 1.f - std::cos(t * kPi / 2.f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// At t = 0 this would give 2^-10, about 0.001, not 0.
float InExpo(float t) { return std::pow(2.f, 10.f * t - 10.f); }
float InCirc(float t) { return 1.f - std::sqrt(std::max(0.f, 1.f - t * t)); }
float InElastic(float t)
{
    constexpr float c = 2.f * kPi / 3.f;
    // The swing grows with the power of two. At t = 1 the sine's angle is -0.75 * c, a quarter
    // turn back, so the result is 1.
    return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c);
}
float InBounce(float t) { return 1.f - OutBounce(1.f - t); }

// The "out" form of a curve is its "in" form played backwards.
float Out(float t, float (*in)(float)) { return 1.f - in(1.f - t); }

}  // namespace

// A NaN t counts as 0, because the first test is written as a negation.
float Evaluate(Ease ease, float t, float overshoot)
{
    // Exact ends for every curve: formulas such as the exponential ones only come close.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out(t, InQuad);
    case Ease::InOutQuad: return InOut(t, InQuad);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(t, InCubic);
    case Ease::InOutCubic: return InOut(t, InCubic);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out(t, InQuart);
    case Ease::InOutQuart: return InOut(t, InQuart);
    case Ease::InQuint: return InQuint(t);
    case Ease::OutQuint: return Out(t, InQuint);
    case Ease::InOutQuint: return InOut(t, InQuint);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return Out(t, InExpo);
    case Ease::InOutExpo: return InOut(t, InExpo);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(t, InCirc);
    case Ease::InOutCirc: return InOut(t, InCirc);
    // Negative until t reaches s / (s + 1); with the default overshoot the lowest value is about
    // -0.1, near t = 0.42.
    case Ease::InBack: return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.f;
        return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height, which would halve the swing as well; the larger
        // overshoot brings it back to about 10 % for the default.
        const float s2 = s * 1.525f;
        const float u = 2.f * t;
        if (u < 1.f) return u * u * ((s2 + 1.f) * u - s2) / 2.f;
        const float v = u - 2.f;
        return (v * v * ((s2 + 1.f) * v + s2) + 2.f) / 2.f;
    }
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return Out(t, InElastic);
    case Ease::InOutElastic: return InOut(t, InElastic);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, InBounce);
    }
    // Reached when the number is not one of the enum's values.
    throw OutOfRange("ease", ease);
}

std::string_view ToString(Ease ease)
{
    // The order must match the enum, since the ease's number is the index.
    static constexpr std::array<std::string_view, kEaseCount> names = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
    };
    // A negative value becomes a huge index here, so the range check catches it too.
    const auto i = static_cast<std::size_t>(ease);
    return i < names.size() ? names[i] : std::string_view{"?"};
}

}  // namespace engine::tween
