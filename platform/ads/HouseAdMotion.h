#pragma once
// How a house ad's hero moves on its art card: bobbing on the waves, sliding into a gap,
// running along the line, floating, rolling through the maze, gliding.
#include "platform/ads/HouseAds.h"
#include "platform/core/MathUtil.h"

namespace engine::ads {

struct HeroPose {
    Vec2 offset{0.f};  // from the hero's anchor, as a share of the art's size
    float degrees = 0.f;
    float scale = 1.f;  // negative mirrors it left to right
};

HeroPose PoseAt(HeroMotion motion, float seconds);

}  // namespace engine::ads
