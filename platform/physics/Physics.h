#pragma once
// The physics of the scene: ray and area queries against the registered colliders, gravity,
// and the physics step of the frame loop.
//
// Each physics step of the engine: the transforms of all registered colliders are pushed to
// the world, Bullet steps, dynamic bodies write their poses back to their transforms, and the
// trigger callbacks go out: Enter, Stay and Exit to every component of both objects of each
// pair, disabled ones included (so a handler can wake a behaviour up), each call guarded.
// Colliders of one object never pair with each other. A collider that leaves the world (object
// deactivated or destroyed, collider disabled) gets no Exit.
//
// Queries push the transforms first (those that moved since the last push), and a change of
// layer reaches the world at once, so a layer changed just before a ray counts.
// The contact rules (grazing, rays from inside, ties, touching faces) are PhysicsWorld's.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Layers.h"

namespace engine {

class GameObject;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;

    // None once the collider is destroyed.
    GameObject* gameObject() const;
    Transform* transform() const;
};

// Whether a query meets trigger volumes: as Physics::queriesHitTriggers says, or always, or never.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                        std::uint32_t layerMask = Layers::DefaultRaycastMask(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        ContactRule rule = ContactRule::Penetrate);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                        std::uint32_t layerMask = Layers::DefaultRaycastMask());
    // Every collider on the way, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                              std::uint32_t layerMask = Layers::DefaultRaycastMask(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                              ContactRule rule = ContactRule::Penetrate);
    // Colliders that overlap the box, in the order they were registered.
    static std::vector<Ref<Collider>> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                 const Quat& orientation = math::Identity(),
                                                 std::uint32_t layerMask = LayerMask::kAll,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                                 ContactRule rule = ContactRule::Penetrate);

    static Vec3 gravity();
    static void SetGravity(const Vec3& value);
    // Default false: free-path rays pass through trigger volumes such as the exit trigger.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Pushes every registered collider's transform and layer to the world now.
    static void SyncTransforms();
    // The world behind the scene's colliders (the one instance the game uses).
    static PhysicsWorld& world();

    // Used by the colliders and bodies.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void UpdateShape(Collider& collider);
    static void UpdateTrigger(Collider& collider);
    static void UpdateLayer(Collider& collider);
    static void BodyChanged(Rigidbody& body);
};

}  // namespace engine
