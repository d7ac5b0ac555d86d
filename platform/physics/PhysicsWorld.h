#pragma once
// Box colliders, ray and area queries, trigger pairs and rigid bodies, over Bullet.
//
// Bullet's broadphase culls the candidates; the decisions (does a ray meet a box, do two boxes
// overlap) are the exact tests of BoxQueries.h, so shared faces behave the same every time.
// Bullet's dynamics integrate the bodies and let solid ones collide.
//
// Rules a caller can rely on:
// - A collider's id is a handle: once the collider is removed (or the world cleared) the id
//   names nothing, not even a collider that later takes its slot. Ids compare in the order
//   their colliders were added, so "lowest id" below means "added first".
// - Rays and areas follow the contact rules of BoxQueries.h: grazing a face does not stop a ray,
//   so a car's side rays pass cars in the next lanes that touch its sides. But a ray that runs
//   exactly along the joint between boxes on opposite sides of it (wall pieces, or a neighbour
//   and the car ahead) is stopped where both sides are present, and the hit is reported on the
//   box that closes the joint there.
// - Closest hit: the smallest distance; hits within kContactTolerance of it are a tie, won by
//   the collider registered first (lowest id). RaycastAll is sorted the same way, so its first
//   element is always what Raycast returns.
// - Queries see every pose, layer and trigger change at once, between steps too.
// - Trigger events are computed after each step from the poses at that moment, sorted by
//   (first, second). A removed collider's pairs end silently: no event mentions it again.
// - Bad input (unknown id, non-finite values, layer outside 0..31, mass not positive) logs one
//   line and is ignored; negative half extents are taken as their size.
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Colliders.
    ColliderId AddBox(const ColliderSettings& settings);
    void Remove(ColliderId id);
    bool Contains(ColliderId id) const;
    std::size_t colliderCount() const;
    // Poses of colliders without a dynamic body come from the caller; for a dynamic body this
    // is a teleport that keeps its velocity.
    void SetPose(ColliderId id, const Vec3& center, const Quat& rotation);
    void SetBox(ColliderId id, const OrientedBox& box);
    void SetLayer(ColliderId id, int layer);
    void SetTrigger(ColliderId id, bool isTrigger);
    OrientedBox box(ColliderId id) const;
    Bounds bounds(ColliderId id) const;
    int layer(ColliderId id) const;
    bool isTrigger(ColliderId id) const;
    std::uint64_t userId(ColliderId id) const;

    // Queries. `direction` need not be unit length; a zero one logs and meets nothing.
    std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                  const QueryFilter& filter = {}) const;
    std::vector<RayHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                   const QueryFilter& filter = {}) const;
    // Colliders overlapping the area, in id order.
    std::vector<ColliderId> OverlapBox(const Bounds& area, const QueryFilter& filter = {}) const;
    std::vector<ColliderId> OverlapBox(const OrientedBox& area, const QueryFilter& filter = {}) const;

    // Rigid bodies, one per collider.
    bool AddBody(ColliderId id, const BodySettings& settings = {});
    void RemoveBody(ColliderId id);
    bool HasBody(ColliderId id) const;
    BodySettings bodySettings(ColliderId id) const;
    void SetMass(ColliderId id, float mass);
    void SetUseGravity(ColliderId id, bool useGravity);
    void SetKinematic(ColliderId id, bool isKinematic);
    void AddForce(ColliderId id, const Vec3& force, ForceMode mode = ForceMode::Force);
    Vec3 velocity(ColliderId id) const;
    void SetVelocity(ColliderId id, const Vec3& velocity);
    Vec3 angularVelocity(ColliderId id) const;  // radians per second
    void SetAngularVelocity(ColliderId id, const Vec3& velocity);
    // Bodies that the step moves (not kinematic), in id order; read their poses after a step.
    std::vector<ColliderId> DynamicBodies() const;
    Pose pose(ColliderId id) const;

    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);
    static constexpr Vec3 kDefaultGravity{0.f, -9.81f, 0.f};

    // Integrates the bodies, then finds the trigger pairs of the new poses.
    void Step(float seconds = 0.02f);
    const std::vector<TriggerEvent>& triggerEvents() const;

    // Removes everything and restores the default gravity.
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
