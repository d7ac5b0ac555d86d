#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBt(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return Finite(Vec3{q.x, q.y, q.z}) && std::isfinite(q.w); }

std::string Str(const Vec3& v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

void Warn(const std::string& where, const std::string& what) { Log::Warning("[Physics] " + where + ": " + what); }

// Bullet needs a little thickness to keep a resting body from sinking through a flat plate;
// queries use the exact box, so this only touches the dynamics.
constexpr float kMinShapeHalfExtent = 0.005f;

btVector3 ShapeHalfExtents(const Vec3& half)
{
    const Vec3 h = glm::max(glm::abs(half), Vec3{kMinShapeHalfExtent});
    return ToBt(h);
}

using PairKey = std::pair<ColliderId, ColliderId>;

}  // namespace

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

        bool dynamic() const { return hasBody && !body.isKinematic; }
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    mutable btDbvtBroadphase broadphase;  // Bullet's queries are not const
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::map<ColliderId, std::unique_ptr<Entry>> entries;
    std::set<ColliderId> triggers;
    std::vector<PairKey> pairs;  // overlapping trigger pairs after the last step, sorted
    std::vector<TriggerEvent> events;
    ColliderId nextId = 1;
    Vec3 gravity = kDefaultGravity;

    Impl() { world.setGravity(ToBt(gravity)); }
    ~Impl()
    {
        for (auto& [id, e] : entries) world.removeRigidBody(e->object.get());
    }

    Entry* Find(ColliderId id, const char* where) const
    {
        auto it = entries.find(id);
        if (it == entries.end()) {
            Warn(where, "no collider " + std::to_string(id));
            return nullptr;
        }
        return it->second.get();
    }

    Entry* FindBody(ColliderId id, const char* where) const
    {
        Entry* e = Find(id, where);
        if (e && !e->hasBody) {
            Warn(where, "collider " + std::to_string(id) + " has no rigid body");
            return nullptr;
        }
        return e;
    }

    static Entry* EntryOf(const btBroadphaseProxy* proxy)
    {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return static_cast<Entry*>(object->getUserPointer());
    }

    // Mass, flags and gravity from the entry's settings. The object must be out of the world,
    // since Bullet files bodies into broadphase groups by kind when they are added.
    void Configure(Entry& e)
    {
        btRigidBody& rb = *e.object;
        btVector3 inertia(0, 0, 0);
        const bool dynamic = e.dynamic();
        if (dynamic) e.shape->calculateLocalInertia(e.body.mass, inertia);
        rb.setMassProps(dynamic ? e.body.mass : 0.f, inertia);
        int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!dynamic) flags |= e.hasBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (e.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb.setCollisionFlags(flags);
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        ApplyGravity(e);
        rb.updateInertiaTensor();
        rb.forceActivationState(DISABLE_DEACTIVATION);
        if (dynamic) {
            // Continuous collision keeps a fast thrown body from passing through a thin lot.
            const float smallest =
                std::max(kMinShapeHalfExtent, std::min({e.box.halfExtents.x, e.box.halfExtents.y, e.box.halfExtents.z}));
            rb.setCcdMotionThreshold(smallest * 0.5f);
            rb.setCcdSweptSphereRadius(smallest * 0.5f);
        } else {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.setCcdMotionThreshold(0);
        }
    }

    void ApplyGravity(Entry& e)
    {
        const bool pulled = e.dynamic() && e.body.useGravity;
        e.object->setGravity(pulled ? ToBt(gravity) : btVector3(0, 0, 0));
    }

    // Bullet's broadphase ray test treats an axis the ray does not move along with a huge
    // inverse, so a ray lying exactly on a box's bounds is culled. The exact tests want such
    // rays, so every box sits in the broadphase with a margin (Bullet's contact threshold,
    // far above kContactTolerance), from the moment it is added.
    void Insert(Entry& e)
    {
        world.addRigidBody(e.object.get());
        world.updateSingleAabb(e.object.get());
    }

    void Rebuild(Entry& e)
    {
        world.removeRigidBody(e.object.get());
        Configure(e);
        Insert(e);
    }

    void PlaceObject(Entry& e)
    {
        btTransform t(ToBt(e.box.rotation), ToBt(e.box.center));
        e.object->setWorldTransform(t);
        e.object->setInterpolationWorldTransform(t);
        world.updateSingleAabb(e.object.get());
    }

    bool Accepts(const Entry& e, const QueryFilter& filter) const
    {
        if (!(filter.layerMask & LayerMask::Of(e.layer))) return false;
        return filter.hitTriggers || !e.isTrigger;
    }

    // Candidates along the ray from the broadphase; the segment is cut to the world's extent
    // so that unlimited rays stay within float range.
    std::vector<Entry*> RayCandidates(const Vec3& origin, const Vec3& direction, float maxDistance) const
    {
        std::vector<Entry*> out;
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        double enter = 0, leave = static_cast<double>(maxDistance);
        for (int i = 0; i < 3; ++i) {
            const double o = origin[i], d = direction[i];
            const double a = lo[i] - 1.0, b = hi[i] + 1.0;
            if (d == 0) {
                if (o < a || o > b) return out;
                continue;
            }
            double t1 = (a - o) / d, t2 = (b - o) / d;
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
        }
        if (enter > leave) return out;

        struct Collect : btBroadphaseRayCallback {
            std::vector<Entry*>* found = nullptr;
            bool process(const btBroadphaseProxy* proxy) override
            {
                found->push_back(EntryOf(proxy));
                return true;
            }
        } collect;
        collect.found = &out;
        const btVector3 dir = ToBt(direction);
        for (int i = 0; i < 3; ++i) {
            collect.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            collect.m_signs[static_cast<unsigned>(i)] = collect.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        const float reach = static_cast<float>(leave) + 1.f;
        collect.m_lambda_max = reach;
        broadphase.rayTest(ToBt(origin), ToBt(origin + direction * reach), collect);
        return out;
    }

    std::vector<Entry*> AreaCandidates(const Bounds& area) const
    {
        struct Collect : btBroadphaseAabbCallback {
            std::vector<Entry*>* found = nullptr;
            bool process(const btBroadphaseProxy* proxy) override
            {
                found->push_back(EntryOf(proxy));
                return true;
            }
        } collect;
        std::vector<Entry*> out;
        collect.found = &out;
        const Vec3 pad{kContactTolerance * 2.f};
        broadphase.aabbTest(ToBt(area.min() - pad), ToBt(area.max() + pad), collect);
        return out;
    }

    std::vector<RayHit> Cast(const char* where, const Vec3& origin, const Vec3& direction, float maxDistance,
                             const QueryFilter& filter) const
    {
        std::vector<RayHit> hits;
        if (!Finite(origin) || !Finite(direction)) {
            Warn(where, "non-finite ray " + Str(origin) + " towards " + Str(direction));
            return hits;
        }
        const float length = glm::length(direction);
        if (!(length > 1e-12f)) {
            Warn(where, "ray from " + Str(origin) + " has no direction");
            return hits;
        }
        if (std::isnan(maxDistance) || maxDistance < 0) {
            Warn(where, "max distance " + std::to_string(maxDistance) + " is not a length");
            return hits;
        }
        const Vec3 dir = direction / length;

        struct Graze {
            const Entry* entry;
            RayBoxContact contact;
        };
        std::vector<Graze> grazes;
        std::map<ColliderId, RayHit> byCollider;
        auto record = [&](const Entry& e, float distance, const Vec3& normal) {
            auto [it, added] = byCollider.try_emplace(e.id);
            if (!added && it->second.distance <= distance) return;
            const glm::dvec3 point = glm::dvec3(origin) + glm::dvec3(dir) * static_cast<double>(distance);
            it->second = RayHit{e.id, e.userId, Vec3(point), distance, normal};
        };

        for (Entry* e : RayCandidates(origin, dir, maxDistance)) {
            if (!Accepts(*e, filter)) continue;
            const RayBoxContact c = IntersectRay(origin, dir, maxDistance, e->box, filter.rule);
            if (c.kind == RayBoxContact::Kind::Hit) record(*e, c.distance, c.normal);
            else if (c.kind == RayBoxContact::Kind::Graze) grazes.push_back({e, c});
        }

        // A seam: two boxes run along on opposite sides of the ray, over a common stretch.
        for (std::size_t i = 0; i < grazes.size(); ++i) {
            for (std::size_t j = i + 1; j < grazes.size(); ++j) {
                const RayBoxContact& a = grazes[i].contact;
                const RayBoxContact& b = grazes[j].contact;
                if (glm::dot(a.normal, b.normal) > -0.999f) continue;
                const float from = std::max(a.distance, b.distance);
                if (std::min(a.grazeEnd, b.grazeEnd) - from <= kContactTolerance) continue;
                // The hit belongs to the box that closes the joint there (both, if they start
                // together): the one already beside the ray was no obstacle until then.
                if (a.distance >= from - kContactTolerance) record(*grazes[i].entry, from, a.entryNormal);
                if (b.distance >= from - kContactTolerance) record(*grazes[j].entry, from, b.entryNormal);
            }
        }

        hits.reserve(byCollider.size());
        for (auto& [id, hit] : byCollider) hits.push_back(hit);
        SortHits(hits);
        return hits;
    }

    // By distance; hits within the tolerance of the first of their group are a tie, and the
    // earlier collider comes first.
    static void SortHits(std::vector<RayHit>& hits)
    {
        std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
            return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
        });
        for (std::size_t i = 0; i < hits.size();) {
            std::size_t end = i + 1;
            while (end < hits.size() && hits[end].distance - hits[i].distance <= kContactTolerance) ++end;
            std::sort(hits.begin() + static_cast<std::ptrdiff_t>(i), hits.begin() + static_cast<std::ptrdiff_t>(end),
                      [](const RayHit& a, const RayHit& b) { return a.collider < b.collider; });
            i = end;
        }
    }

    std::vector<ColliderId> Overlapping(const char* where, const OrientedBox& area, const QueryFilter& filter) const
    {
        std::vector<ColliderId> out;
        if (!Finite(area.center) || !Finite(area.rotation) || !Finite(area.halfExtents)) {
            Warn(where, "non-finite area at " + Str(area.center));
            return out;
        }
        for (Entry* e : AreaCandidates(WorldBounds(area)))
            if (Accepts(*e, filter) && Overlap(area, e->box, filter.rule)) out.push_back(e->id);
        std::sort(out.begin(), out.end());
        return out;
    }

    void FindTriggerPairs()
    {
        std::vector<PairKey> now;
        for (ColliderId id : triggers) {
            const Entry& t = *entries.at(id);
            for (Entry* other : AreaCandidates(WorldBounds(t.box))) {
                if (other->id == id) continue;
                if (!Overlap(t.box, other->box, ContactRule::Penetrate)) continue;
                now.emplace_back(std::min(id, other->id), std::max(id, other->id));
            }
        }
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());

        events.clear();
        auto emit = [&](TriggerPhase phase, const PairKey& key) {
            events.push_back({phase, key.first, key.second, entries.at(key.first)->userId, entries.at(key.second)->userId});
        };
        std::size_t i = 0, j = 0;
        while (i < pairs.size() || j < now.size()) {
            if (j == now.size() || (i < pairs.size() && pairs[i] < now[j])) {
                emit(TriggerPhase::Exit, pairs[i++]);
            } else if (i == pairs.size() || now[j] < pairs[i]) {
                emit(TriggerPhase::Enter, now[j++]);
            } else {
                emit(TriggerPhase::Stay, now[j]);
                ++i, ++j;
            }
        }
        pairs = std::move(now);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// ---------------------------------------------------------------- colliders

namespace {

bool ValidBox(const OrientedBox& b, const char* where)
{
    if (Finite(b.center) && Finite(b.rotation) && Finite(b.halfExtents) && glm::length(b.rotation) > 1e-6f) return true;
    Warn(where, "non-finite or degenerate box at " + Str(b.center));
    return false;
}

OrientedBox Tidy(OrientedBox b, const char* where)
{
    if (b.halfExtents.x < 0 || b.halfExtents.y < 0 || b.halfExtents.z < 0) {
        Warn(where, "negative half extents " + Str(b.halfExtents) + " taken as their size");
        b.halfExtents = glm::abs(b.halfExtents);
    }
    b.rotation = glm::normalize(b.rotation);
    return b;
}

bool ValidLayer(int layer, const char* where)
{
    if (layer >= 0 && layer < 32) return true;
    Warn(where, "layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

ColliderId PhysicsWorld::AddBox(const ColliderSettings& settings)
{
    if (!ValidBox(settings.box, "AddBox")) return kNoCollider;
    auto e = std::make_unique<Impl::Entry>();
    e->id = impl_->nextId++;
    e->box = Tidy(settings.box, "AddBox");
    e->layer = ValidLayer(settings.layer, "AddBox") ? settings.layer : 0;
    e->isTrigger = settings.isTrigger;
    e->userId = settings.userId;
    e->shape = std::make_unique<btBoxShape>(ShapeHalfExtents(e->box.halfExtents));
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, e->shape.get());
    info.m_startWorldTransform = btTransform(ToBt(e->box.rotation), ToBt(e->box.center));
    e->object = std::make_unique<btRigidBody>(info);
    e->object->setUserPointer(e.get());
    impl_->Configure(*e);
    impl_->Insert(*e);
    const ColliderId id = e->id;
    if (e->isTrigger) impl_->triggers.insert(id);
    impl_->entries.emplace(id, std::move(e));
    return id;
}

void PhysicsWorld::Remove(ColliderId id)
{
    Impl::Entry* e = impl_->Find(id, "Remove");
    if (!e) return;
    impl_->world.removeRigidBody(e->object.get());
    impl_->triggers.erase(id);
    std::erase_if(impl_->pairs, [id](const PairKey& p) { return p.first == id || p.second == id; });
    impl_->entries.erase(id);
}

bool PhysicsWorld::Contains(ColliderId id) const { return impl_->entries.count(id) > 0; }

std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }

void PhysicsWorld::SetPose(ColliderId id, const Vec3& center, const Quat& rotation)
{
    Impl::Entry* e = impl_->Find(id, "SetPose");
    if (!e) return;
    OrientedBox b = e->box;
    b.center = center;
    b.rotation = rotation;
    if (!ValidBox(b, "SetPose")) return;
    e->box = Tidy(b, "SetPose");
    impl_->PlaceObject(*e);
}

void PhysicsWorld::SetBox(ColliderId id, const OrientedBox& box)
{
    Impl::Entry* e = impl_->Find(id, "SetBox");
    if (!e || !ValidBox(box, "SetBox")) return;
    const OrientedBox b = Tidy(box, "SetBox");
    const bool resized = b.halfExtents != e->box.halfExtents;
    e->box = b;
    if (resized) {
        // A new shape: take the body out so Bullet drops what it cached for the old one.
        impl_->world.removeRigidBody(e->object.get());
        e->shape = std::make_unique<btBoxShape>(ShapeHalfExtents(b.halfExtents));
        e->object->setCollisionShape(e->shape.get());
        impl_->Configure(*e);
        impl_->Insert(*e);
    }
    impl_->PlaceObject(*e);
}

void PhysicsWorld::SetLayer(ColliderId id, int layer)
{
    Impl::Entry* e = impl_->Find(id, "SetLayer");
    if (e && ValidLayer(layer, "SetLayer")) e->layer = layer;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger)
{
    Impl::Entry* e = impl_->Find(id, "SetTrigger");
    if (!e || e->isTrigger == isTrigger) return;
    e->isTrigger = isTrigger;
    if (isTrigger) impl_->triggers.insert(id);
    else impl_->triggers.erase(id);
    impl_->Rebuild(*e);
}

OrientedBox PhysicsWorld::box(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "box");
    return e ? e->box : OrientedBox{};
}

Bounds PhysicsWorld::bounds(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "bounds");
    return e ? WorldBounds(e->box) : Bounds{};
}

int PhysicsWorld::layer(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "layer");
    return e ? e->layer : 0;
}

bool PhysicsWorld::isTrigger(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "isTrigger");
    return e && e->isTrigger;
}

std::uint64_t PhysicsWorld::userId(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "userId");
    return e ? e->userId : 0;
}

// ---------------------------------------------------------------- queries

std::optional<RayHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            const QueryFilter& filter) const
{
    auto hits = impl_->Cast("Raycast", origin, direction, maxDistance, filter);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             const QueryFilter& filter) const
{
    return impl_->Cast("RaycastAll", origin, direction, maxDistance, filter);
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(const Bounds& area, const QueryFilter& filter) const
{
    return impl_->Overlapping("OverlapBox", ToOrientedBox(area), filter);
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(const OrientedBox& area, const QueryFilter& filter) const
{
    return impl_->Overlapping("OverlapBox", area, filter);
}

// ---------------------------------------------------------------- bodies

namespace {

float ValidMass(float mass, float fallback, const char* where)
{
    if (std::isfinite(mass) && mass > 0) return mass;
    Warn(where, "mass " + std::to_string(mass) + " must be positive; keeping " + std::to_string(fallback));
    return fallback;
}

}  // namespace

bool PhysicsWorld::AddBody(ColliderId id, const BodySettings& settings)
{
    Impl::Entry* e = impl_->Find(id, "AddBody");
    if (!e) return false;
    if (e->hasBody) {
        Warn("AddBody", "collider " + std::to_string(id) + " already has a rigid body");
        return false;
    }
    e->hasBody = true;
    e->body = settings;
    e->body.mass = ValidMass(settings.mass, 1.f, "AddBody");
    impl_->Rebuild(*e);
    return true;
}

void PhysicsWorld::RemoveBody(ColliderId id)
{
    Impl::Entry* e = impl_->FindBody(id, "RemoveBody");
    if (!e) return;
    e->hasBody = false;
    impl_->Rebuild(*e);
}

bool PhysicsWorld::HasBody(ColliderId id) const
{
    auto it = impl_->entries.find(id);
    return it != impl_->entries.end() && it->second->hasBody;
}

BodySettings PhysicsWorld::bodySettings(ColliderId id) const
{
    const Impl::Entry* e = impl_->FindBody(id, "bodySettings");
    return e ? e->body : BodySettings{};
}

void PhysicsWorld::SetMass(ColliderId id, float mass)
{
    Impl::Entry* e = impl_->FindBody(id, "SetMass");
    if (!e) return;
    e->body.mass = ValidMass(mass, e->body.mass, "SetMass");
    if (e->dynamic()) {
        btVector3 inertia;
        e->shape->calculateLocalInertia(e->body.mass, inertia);
        e->object->setMassProps(e->body.mass, inertia);
        e->object->updateInertiaTensor();
        impl_->ApplyGravity(*e);
    }
}

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity)
{
    Impl::Entry* e = impl_->FindBody(id, "SetUseGravity");
    if (!e) return;
    e->body.useGravity = useGravity;
    impl_->ApplyGravity(*e);
}

void PhysicsWorld::SetKinematic(ColliderId id, bool isKinematic)
{
    Impl::Entry* e = impl_->FindBody(id, "SetKinematic");
    if (!e || e->body.isKinematic == isKinematic) return;
    e->body.isKinematic = isKinematic;
    impl_->Rebuild(*e);
}

void PhysicsWorld::AddForce(ColliderId id, const Vec3& force, ForceMode mode)
{
    Impl::Entry* e = impl_->FindBody(id, "AddForce");
    if (!e) return;
    if (!Finite(force)) {
        Warn("AddForce", "non-finite force " + Str(force) + " on collider " + std::to_string(id));
        return;
    }
    if (!e->dynamic()) return;  // kinematic bodies ignore forces
    btRigidBody& rb = *e->object;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * e->body.mass); break;
    case ForceMode::Impulse: rb.setLinearVelocity(rb.getLinearVelocity() + f / e->body.mass); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f); break;
    default: Warn("AddForce", "unknown force mode " + std::to_string(static_cast<int>(mode))); break;
    }
}

Vec3 PhysicsWorld::velocity(ColliderId id) const
{
    const Impl::Entry* e = impl_->FindBody(id, "velocity");
    return e && e->dynamic() ? FromBt(e->object->getLinearVelocity()) : Vec3{0.f};
}

void PhysicsWorld::SetVelocity(ColliderId id, const Vec3& v)
{
    Impl::Entry* e = impl_->FindBody(id, "SetVelocity");
    if (!e) return;
    if (!Finite(v)) {
        Warn("SetVelocity", "non-finite velocity " + Str(v) + " on collider " + std::to_string(id));
        return;
    }
    if (e->dynamic()) e->object->setLinearVelocity(ToBt(v));
}

Vec3 PhysicsWorld::angularVelocity(ColliderId id) const
{
    const Impl::Entry* e = impl_->FindBody(id, "angularVelocity");
    return e && e->dynamic() ? FromBt(e->object->getAngularVelocity()) : Vec3{0.f};
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, const Vec3& v)
{
    Impl::Entry* e = impl_->FindBody(id, "SetAngularVelocity");
    if (!e) return;
    if (!Finite(v)) {
        Warn("SetAngularVelocity", "non-finite velocity " + Str(v) + " on collider " + std::to_string(id));
        return;
    }
    if (e->dynamic()) e->object->setAngularVelocity(ToBt(v));
}

std::vector<ColliderId> PhysicsWorld::DynamicBodies() const
{
    std::vector<ColliderId> out;
    for (auto& [id, e] : impl_->entries)
        if (e->dynamic()) out.push_back(id);
    return out;
}

Pose PhysicsWorld::pose(ColliderId id) const
{
    const Impl::Entry* e = impl_->Find(id, "pose");
    return e ? Pose{e->box.center, e->box.rotation} : Pose{};
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g)
{
    if (!Finite(g)) {
        Warn("SetGravity", "non-finite gravity " + Str(g));
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    for (auto& [id, e] : impl_->entries) impl_->ApplyGravity(*e);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float seconds)
{
    if (!(std::isfinite(seconds) && seconds > 0)) {
        Warn("Step", "step of " + std::to_string(seconds) + " s skipped");
        return;
    }
    impl_->world.stepSimulation(seconds, 0);
    for (auto& [id, e] : impl_->entries) {
        if (!e->dynamic()) continue;
        const btTransform& t = e->object->getWorldTransform();
        e->box.center = FromBt(t.getOrigin());
        e->box.rotation = glm::normalize(FromBt(t.getRotation()));
        impl_->world.updateSingleAabb(e->object.get());
    }
    impl_->FindTriggerPairs();
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->events; }

void PhysicsWorld::Clear()
{
    for (auto& [id, e] : impl_->entries) impl_->world.removeRigidBody(e->object.get());
    impl_->entries.clear();
    impl_->triggers.clear();
    impl_->pairs.clear();
    impl_->events.clear();
    SetGravity(kDefaultGravity);
}

}  // namespace engine
