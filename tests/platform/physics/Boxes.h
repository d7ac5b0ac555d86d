#pragma once
// Small builders for colliders in physics tests.
#include "platform/physics/PhysicsWorld.h"

namespace engine::test {

inline ColliderSettings Solid(const Vec3& center, const Vec3& half, int layer = 0, std::uint64_t user = 0,
                              const Quat& rotation = math::Identity())
{
    return ColliderSettings{OrientedBox{center, rotation, half}, layer, false, user};
}

inline ColliderSettings Trigger(const Vec3& center, const Vec3& half, std::uint64_t user = 0)
{
    return ColliderSettings{OrientedBox{center, math::Identity(), half}, 0, true, user};
}

// A car as the game builds one: a box 10 wide and `length` long, turned a quarter when it lies
// along x, standing on the lot.
inline ColliderSettings Car(float x, float z, bool horizontal, float length = 30.f, int layer = 8)
{
    const Quat turn = horizontal ? math::Euler(0, 90, 0) : math::Identity();
    return ColliderSettings{OrientedBox{{x, -4.f, z}, turn, {5.f, 2.f, length * 0.5f}}, layer, false, 0};
}

}  // namespace engine::test
