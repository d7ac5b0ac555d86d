#pragma once
// The world's private side: Bullet's world, the table of colliders and the setup of their Bullet
// objects. Only the world's own sources include this, so Bullet stays out of every public header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerPairs.h"

namespace engine {
namespace physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }

bool Finite(const Vec3& v);
bool Finite(const Quat& q);
std::string Str(const Vec3& v);
// The one log line that bad input gets.
void Warn(const std::string& where, const std::string& what);

// Bullet needs a little thickness to keep a resting body from sinking through a flat plate;
// queries use the exact box, so this only touches the dynamics.
inline constexpr float kMinShapeHalfExtent = 0.005f;
btVector3 ShapeHalfExtents(const Vec3& half);

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    struct Entry {
        ColliderId id = kNoCollider;
        OrientedBox box;
        int layer = 0;
        bool isTrigger = false;
        std::uint64_t userId = 0;
        bool hasBody = false;
        BodySettings body;
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btRigidBody> object;  // a static one (mass 0) until a body is attached
        // A trigger's: what penetrated it at the last step, good while nothing moved near it.
        std::vector<ColliderId> touching;
        bool touchingKnown = false;

        bool dynamic() const { return hasBody && !body.isKinematic; }
    };

    // A board holds a few dozen boxes: Bullet's default pools (4096 manifolds and algorithms,
    // 3.6 MB) would sit unused. A full pool falls back to the heap, so nothing else changes.
    static btDefaultCollisionConstructionInfo SmallPools()
    {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    mutable btDbvtBroadphase broadphase;  // Bullet's queries are not const
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    TriggerPairs triggers;
    Vec3 gravity = kDefaultGravity;

    Impl();
    ~Impl();

    // The table of colliders. Lookup finds nothing for an unknown id; Find also logs it.
    Entry* Lookup(ColliderId id) const;
    Entry* Find(ColliderId id, const char* where) const;
    Entry* FindBody(ColliderId id, const char* where) const;
    // Gives the entry its id and keeps it.
    Entry& Adopt(std::unique_ptr<Entry> entry);
    void Release(ColliderId id);
    void ReleaseAll();
    std::size_t count() const { return count_; }
    // In slot order, which is not the order of the ids.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const auto& e : slots_)
            if (e) f(*e);
    }

    static Entry* EntryOf(const btBroadphaseProxy* proxy)
    {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return static_cast<Entry*>(object->getUserPointer());
    }

    // Mass, flags and gravity from the entry's settings. The object must be out of the world,
    // since Bullet files bodies into broadphase groups by kind when they are added.
    void Configure(Entry& e);
    void ApplyGravity(Entry& e);
    void Insert(Entry& e);
    void Rebuild(Entry& e);
    void PlaceObject(Entry& e);

    // Queries, in PhysicsQueries.cpp.
    static bool Accepts(const Entry& e, const QueryFilter& filter);
    std::vector<Entry*> RayCandidates(const Vec3& origin, const Vec3& direction, float maxDistance) const;
    std::vector<Entry*> AreaCandidates(const Bounds& area) const;
    std::vector<RayHit> Cast(const char* where, const Vec3& origin, const Vec3& direction, float maxDistance,
                             const QueryFilter& filter) const;
    std::vector<ColliderId> Overlapping(const char* where, const OrientedBox& area, const QueryFilter& filter) const;
    // Every trigger with whatever penetrates it, from the poses at this moment. A trigger is
    // looked at again only when a box moved, came or went near it since the last time.
    std::vector<TriggerPairs::Pair> TriggerOverlaps();
    // A box is about to move (or has just come): where it was and where it will be count as
    // changed for the triggers.
    void Moved(const OrientedBox& from, const OrientedBox& to);
    void Appeared(const OrientedBox& box);
    // Something that no box's place tells (a collider gone, a trigger made or unmade).
    void ForgetTouching() { touchingStale_ = true; }

private:
    // Slot 0 stays empty, so that index 0 means none. Slots are reused; generations are not.
    std::vector<std::unique_ptr<Entry>> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t count_ = 0;
    std::uint32_t nextGeneration_ = 1;
    // The bounds boxes moved from and to since the last trigger pass.
    static constexpr std::size_t kMovesRemembered = 512;
    std::vector<Bounds> moved_;
    bool touchingStale_ = false;
};

}  // namespace engine
