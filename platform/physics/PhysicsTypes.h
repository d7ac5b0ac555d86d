#pragma once
// Values the physics world takes and gives; no scene objects here.
#include <cstdint>
#include <limits>

#include "platform/core/MathUtil.h"
#include "platform/physics/BoxQueries.h"
#include "platform/physics/ColliderId.h"

namespace engine {

// One bit per layer 0..31.
struct LayerMask {
    static constexpr int kIgnoreRaycast = 2;
    static constexpr std::uint32_t kAll = 0xffffffffu;

    static constexpr std::uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    static constexpr std::uint32_t AllExcept(int layer) { return kAll & ~Of(layer); }
    // What rays meet unless told otherwise: everything but the "Ignore Raycast" layer.
    static constexpr std::uint32_t DefaultRaycast() { return AllExcept(kIgnoreRaycast); }
};

struct ColliderSettings {
    OrientedBox box;
    int layer = 0;
    bool isTrigger = false;
    std::uint64_t userId = 0;  // the scene side's way back to its component
};

// Which colliders a query considers and what counts as meeting one.
struct QueryFilter {
    std::uint32_t layerMask = LayerMask::DefaultRaycast();
    // Trigger volumes (such as the exit trigger) do not stop free-path rays unless asked.
    bool hitTriggers = false;
    ContactRule rule = ContactRule::Penetrate;
};

struct RayHit {
    ColliderId collider = kNoCollider;
    std::uint64_t userId = 0;
    Vec3 point{0.f};
    float distance = 0.f;
    Vec3 normal{0.f};
};

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Force and Acceleration act over the next step (dv = F / m * dt and a * dt); Impulse and
// VelocityChange change the velocity at once (dv = J / m and dv). So AddForce(F) before a step
// of 0.02 s gives a body of mass 1 a push of F * 0.02.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct BodySettings {
    float mass = 1.f;
    bool useGravity = true;
    bool isKinematic = false;  // moved by its pose only, never by forces or contacts
};

// A trigger pair: the first step they overlap (Enter), every later step they still do (Stay),
// and the first step they no longer do (Exit). first < second (added earlier); at least one is
// a trigger.
enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId first = kNoCollider, second = kNoCollider;
    std::uint64_t firstUserId = 0, secondUserId = 0;
};

struct Pose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
