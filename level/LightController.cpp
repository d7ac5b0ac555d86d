/*
 * Places lamp objects around the block plane, inset 10 from its edges. The collider's bounds give
 * four corners, each side between two corners is then filled at even steps, and a lamp is
 * instantiated under this object at every resulting position. Without a plane or a collider
 * nothing is placed.
 */
#include "level/LightController.h"

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"

namespace GamePlay {

using engine::Vec3;

std::vector<Vec3> LightController::LampPositions(const Vec3& min, const Vec3& max, float y) const
{
    const Vec3 tl{min.x + 10, y, max.z - 10}, tr{max.x - 10, y, max.z - 10};
    const Vec3 bl{min.x + 10, y, min.z + 10}, br{max.x - 10, y, min.z + 10};
    std::vector<Vec3> positions{tl, tr, bl, br};
    for (const auto& [a, b] : {std::pair{tl, bl}, std::pair{tl, tr}, std::pair{tr, br}, std::pair{bl, br}})
        for (const Vec3& p : GiveBetweenPosition(a, b)) positions.push_back(p);
    return positions;
}

void LightController::SetLamp()
{
    auto* collider = blockPlane ? blockPlane->GetComponent<engine::BoxCollider>() : nullptr;
    if (!collider) return;
    const engine::Bounds bounds = collider->bounds();
    for (const Vec3& p : LampPositions(bounds.min(), bounds.max(), blockPlane->transform().position().y)) {
        engine::GameObject* lamp = engine::Instantiate(sideLamp, &transform());
        if (!lamp) continue;
        lamp->transform().SetPosition(p);
        lamp->transform().SetRotation(engine::math::Identity());
    }
}

std::vector<Vec3> LightController::GiveBetweenPosition(const Vec3& pos1, const Vec3& pos2) const
{
    float length = 0.f;
    Vec3 start, direction;
    // The two corners of a side share x or z, so a z difference of 3 or more marks a side running
    // along z.
    if (std::fabs(pos1.z - pos2.z) >= 3.f) {
        length = std::fabs(pos1.z - pos2.z);
        start = pos1.z > pos2.z ? pos1 : pos2;
        direction = {0, 0, -1};
    } else {
        length = std::fabs(pos1.x - pos2.x);
        start = pos1.x > pos2.x ? pos1 : pos2;
        direction = {-1, 0, 0};
    }
    // Rounding up keeps gaps within _distanceToMaintain: length 400 at 150 gives n = 3, a step of
    // 133.3 and two lamps.
    const int n = static_cast<int>(std::ceil(length / _distanceToMaintain));
    std::vector<Vec3> lamps;
    // The corner lamps suffice here, and a zero length, where n is 0, must not reach the division.
    if (n <= 1) return lamps;
    const float step = length / static_cast<float>(n);
    for (int i = 1; i < n; ++i) {
        Vec3 p = start + direction * (step * static_cast<float>(i));
        p.y = start.y;
        lamps.push_back(p);
    }
    return lamps;
}

}  // namespace GamePlay
