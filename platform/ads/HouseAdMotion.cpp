#include "platform/ads/HouseAdMotion.h"

#include <algorithm>
#include <cmath>

namespace engine::ads {
namespace {

constexpr float kTau = 6.2831853f;

float Wave(float seconds, float period, float phase = 0.f) { return std::sin((seconds / period + phase) * kTau); }

// 0 to 1 and back over a period, resting a little at each end.
float BackAndForth(float seconds, float period)
{
    const float t = std::fmod(seconds / period, 1.f);
    const float leg = t < 0.5f ? t * 2.f : 2.f - t * 2.f;
    const float eased = std::clamp((leg - 0.15f) / 0.7f, 0.f, 1.f);
    return eased * eased * (3.f - 2.f * eased);
}

}  // namespace

HeroPose PoseAt(HeroMotion motion, float seconds)
{
    HeroPose pose;
    switch (motion) {
    case HeroMotion::Bob:
        pose.offset = {0.08f * Wave(seconds, 7.f), 0.012f * Wave(seconds, 1.7f)};
        pose.degrees = 4.f * Wave(seconds, 1.7f, 0.2f);
        break;
    case HeroMotion::Slide: pose.offset = {0.0975f * (2.f * BackAndForth(seconds, 3.f) - 1.f), 0.f}; break;
    case HeroMotion::Travel: {
        const float t = std::fmod(seconds / 6.f, 1.f);
        pose.offset = {-0.75f + 1.5f * t, 0.004f * std::abs(Wave(seconds, 0.5f))};
        break;
    }
    case HeroMotion::Float:
        pose.offset = {0.f, 0.025f * Wave(seconds, 2.6f)};
        pose.degrees = 2.f * Wave(seconds, 3.1f);
        pose.scale = 1.f + 0.02f * Wave(seconds, 1.3f);
        break;
    case HeroMotion::Roll: {
        // The marble turns by the distance it covers over its radius.
        const float travel = 0.16f * (2.f * BackAndForth(seconds, 5.f) - 1.f);
        constexpr float kRadius = 0.048f;  // share of the art: 40 of 100 units on a 0.12 hero
        pose.offset = {travel, 0.f};
        pose.degrees = -travel / kRadius * 57.2958f;
        break;
    }
    case HeroMotion::Glide: {
        const float a = seconds / 5.f * kTau;
        pose.offset = {0.2f * std::sin(a), 0.08f * std::sin(2.f * a)};
        const Vec2 velocity{0.2f * std::cos(a), 0.16f * std::cos(2.f * a)};
        const float heading = glm::degrees(std::atan2(velocity.y, std::abs(velocity.x)));
        // Flying left, the plane is mirrored (a negative scale), which also mirrors its turn.
        const bool left = velocity.x < 0.f;
        pose.degrees = std::clamp(left ? -heading : heading, -25.f, 25.f);
        pose.scale = left ? -1.f : 1.f;
        break;
    }
    }
    return pose;
}

}  // namespace engine::ads
