#pragma once
// Exact ray and overlap tests for oriented boxes.
//
// The game casts rays exactly along the long sides of a car's box and slides cars until their
// faces touch, so these tests decide shared faces by a fixed rule instead of by rounding luck:
//
// - A ray meets a box when it enters the box's interior by more than kContactTolerance.
//   Running along a face (grazing), touching an edge or a corner, or stopping exactly on a face
//   is not meeting it. The hit is reported where the ray crosses the real face.
// - A ray that starts inside a box does not meet that box. A ray that starts on a box's face
//   meets it at distance 0 if it heads into the box, and not at all if it heads out or along.
// - A flat box (thinner than the tolerance on some axis, such as a ground plate) is met by a
//   ray that crosses its plane within its area; a ray lying in its plane does not meet it.
// - Two boxes overlap when they interpenetrate by more than the tolerance; boxes that only
//   touch on a face, an edge or a corner do not.
//
// ContactRule::Touch relaxes both to "the closed boxes meet", for callers that want whatever a
// ray brushes against (what a car bumped into, right at its front).
//
// Grazes are reported separately so the world can close seams: a ray that runs exactly along
// the joint of two boxes lying on opposite sides of it (a wall built of pieces) is stopped.
#include "platform/core/MathUtil.h"
#include "platform/physics/Bounds.h"

namespace engine {

// A box collider in world space: centre, rotation and half extents (scale already applied).
struct OrientedBox {
    Vec3 center{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 halfExtents{0.5f};
};

// Within this distance of a face a point counts as on the face. Float rounding of board
// positions (a few hundred units at most, transforms composed through parents) stays near
// 1e-5; the board's grid is 10 units. So a ten-thousandth of a unit absorbs rounding with a
// wide margin and is still far below anything a player could see.
inline constexpr float kContactTolerance = 1e-4f;

enum class ContactRule {
    Penetrate,  // only entering the interior counts
    Touch,      // the boundary counts too
};

struct RayBoxContact {
    enum class Kind { Miss, Hit, Graze };
    Kind kind = Kind::Miss;
    float distance = 0.f;   // Hit: where the ray enters. Graze: where it starts running along the face.
    float grazeEnd = 0.f;   // Graze: where it leaves the face.
    Vec3 normal{0.f};       // Hit: outward normal of the face entered. Graze: of the face run along.
    Vec3 entryNormal{0.f};  // Graze: outward normal of the face crossed where the graze starts.
};

// `direction` must have unit length; distances are along it. Grazes are reported only under
// ContactRule::Penetrate (under Touch they are hits).
RayBoxContact IntersectRay(const Vec3& origin, const Vec3& direction, float maxDistance, const OrientedBox& box,
                           ContactRule rule);

bool Overlap(const OrientedBox& a, const OrientedBox& b, ContactRule rule);

// The axis-aligned box around an oriented one.
Bounds WorldBounds(const OrientedBox& box);
OrientedBox ToOrientedBox(const Bounds& bounds);

}  // namespace engine
