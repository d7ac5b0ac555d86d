/*
 * Ties scene colliders to a PhysicsWorld through one lazily created PhysicsScene, which the static
 * Physics functions forward to. Its entry table, indexed by the world's slot, remembers the box,
 * layer and placement version last exchanged for each collider, so Sync sends only what changed.
 * Queries sync first, then turn world ids back into collider references. A step syncs, simulates,
 * writes dynamic poses back to the transforms and then delivers trigger events, whose handlers may
 * change the scene, so ids are looked up again around each call.
 */
#include "platform/physics/Physics.h"

#include <string>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

// The component's index fills the upper 32 bits and its generation the lower: index 2, generation
// 5 gives 0x0000000200000005.
std::uint64_t UserIdOf(const Component& c) { return (std::uint64_t{c.id().index} << 32) | c.id().generation; }

// Compares exactly, without a tolerance, so even a tiny move still reaches the world.
bool SameBox(const OrientedBox& a, const OrientedBox& b)
{
    return a.center == b.center && a.rotation == b.rotation && a.halfExtents == b.halfExtents;
}

// The colliders of the scene in the world, and the physics step of the frame loop.
class PhysicsScene {
public:
    static PhysicsScene& Get()
    {
        static PhysicsScene scene;
        return scene;
    }

    PhysicsWorld world;
    bool queriesHitTriggers = false;

    void Register(Collider& c)
    {
        if (c.physicsId()) return;
        const OrientedBox box = c.WorldBox();
        const int layer = c.gameObject().layer();
        const ColliderId id = world.AddBox(ColliderSettings{box, layer, c.isTrigger(), UserIdOf(c)});
        // The collider then keeps no id, so later updates and Unregister pass over it.
        if (!id) return;  // the world logged why
        c.SetPhysicsId(id);
        // Slots index the table directly, so slot 3 needs four entries; entry 0 stays empty
        // because index zero means no collider.
        if (entries_.size() <= id.index) entries_.resize(id.index + 1);
        entries_[id.index] = Entry{id, Ref<Collider>(&c), box, layer, c.transform().placementVersion()};
        if (Rigidbody* body = c.attachedRigidbody()) UpdateBody(*body);
    }

    void Unregister(Collider& c)
    {
        const ColliderId id = c.physicsId();
        if (!id) return;
        Rigidbody* body = c.attachedRigidbody();
        // The velocities must be read before Remove, after which the id no longer resolves. The
        // body keeps them so that UpdateBody can restore them on another collider or after a later
        // registration.
        if (body && world.HasBody(id)) body->KeepMotion(world.velocity(id), world.angularVelocity(id));
        world.Remove(id);
        if (Entry* e = Find(id)) *e = Entry{};
        c.SetPhysicsId(kNoCollider);
        // Another collider on the object may take the body over.
        if (body) UpdateBody(*body);
    }

    void UpdateShape(Collider& c)
    {
        Entry* e = Find(c.physicsId());
        if (!e) return;
        // Box and version are recorded together, so the next Sync does not send this shape a
        // second time.
        e->pushed = c.WorldBox();
        e->placement = c.transform().placementVersion();
        world.SetBox(e->id, e->pushed);
    }

    void UpdateLayer(Collider& c)
    {
        Entry* e = Find(c.physicsId());
        if (!e) return;
        e->layer = c.gameObject().layer();
        world.SetLayer(e->id, e->layer);
    }

    void UpdateTrigger(Collider& c)
    {
        if (c.physicsId()) world.SetTrigger(c.physicsId(), c.isTrigger());
    }

    // The body lives on the first registered collider of its object while it is active.
    void UpdateBody(Rigidbody& body)
    {
        // With no collider to live on there is nothing to update; Register calls here again once
        // one arrives, and the settings are read then.
        Collider* c = body.drivenCollider();
        if (!c) return;
        const ColliderId id = c->physicsId();
        const BodySettings& s = body.settings();
        if (!body.isActiveAndEnabled()) {
            if (!world.HasBody(id)) return;
            // Motion is saved before the body goes, so reactivating it resumes with the same
            // velocities through the AddBody branch below.
            body.KeepMotion(world.velocity(id), world.angularVelocity(id));
            world.RemoveBody(id);
            return;
        }
        if (!world.HasBody(id)) {
            // Read while the body is still out of the world: the motion it kept.
            const Vec3 velocity = body.velocity(), spin = body.angularVelocity();
            world.AddBody(id, s);
            world.SetVelocity(id, velocity);
            world.SetAngularVelocity(id, spin);
            return;
        }
        // Only settings that differ are sent: if just the mass went from 1 to 2, SetMass is the
        // single call made.
        const BodySettings now = world.bodySettings(id);
        if (now.mass != s.mass) world.SetMass(id, s.mass);
        if (now.useGravity != s.useGravity) world.SetUseGravity(id, s.useGravity);
        if (now.isKinematic != s.isKinematic) world.SetKinematic(id, s.isKinematic);
    }

    // Poses from the scene, for the colliders that moved since the last look; nothing at all
    // when nothing in the scene did (layers arrive as they change). A dynamic body's transform
    // is pushed only when someone moved it since the step wrote it (a teleport).
    void Sync()
    {
        // Read before the loop and stored after it, so a move counted in between makes the next
        // Sync look again.
        const std::uint64_t moves = Transform::placementChanges();
        if (moves == syncedMoves_) return;
        for (Entry& e : entries_) {
            Collider* c = e.collider.get();
            if (!c) continue;
            const ColliderId id = e.id;
            const int layer = c->gameObject().layer();
            if (layer != e.layer) {
                world.SetLayer(id, layer);
                e.layer = layer;
            }
            const std::uint64_t placement = c->transform().placementVersion();
            // The version check spares computing the world box. Poses written by WriteBack stop
            // here too, since it stores the version it produced.
            if (placement == e.placement) continue;
            e.placement = placement;
            const OrientedBox box = c->WorldBox();
            // An object moved away and back between two looks has a new version but the same box,
            // so nothing is sent. The version was stored above, so the comparison is not repeated
            // next time.
            if (SameBox(box, e.pushed)) continue;
            world.SetBox(id, box);
            e.pushed = box;
        }
        syncedMoves_ = moves;
    }

    void Step()
    {
        // The order matters: scene moves must be in the world before it steps, and the new poses
        // must be in the transforms before trigger handlers read them.
        Sync();
        world.Step(Time::fixedDeltaTime);
        WriteBack();
        DeliverTriggers();
    }

    void Reset()
    {
        // Ids are cleared before the entries go, so a collider disabled afterwards finds no id in
        // Unregister and leaves the world alone.
        for (Entry& e : entries_)
            if (Collider* c = e.collider.get()) c->SetPhysicsId(kNoCollider);
        entries_.clear();
        world.Clear();
        queriesHitTriggers = false;
    }

    Ref<Collider> Lookup(ColliderId id) const
    {
        const Entry* e = Find(id);
        return e ? e->collider : Ref<Collider>{};
    }

private:
    struct Entry {
        ColliderId id = kNoCollider;
        Ref<Collider> collider;
        OrientedBox pushed;  // the box last sent to (or written back from) the world
        int layer = 0;
        std::uint64_t placement = 0;  // the transform's placement version `pushed` was taken at
    };
    // All bits set, so the first Sync does not take a move count of zero for already synced.
    std::uint64_t syncedMoves_ = ~std::uint64_t{0};

    // Runs once, on the first call to Get, and hooks Step and Reset into the engine. The handlers
    // may capture this because the object is a static that is never moved.
    PhysicsScene()
    {
        Engine& engine = Engine::Get();
        engine.AddPhaseHandler(FramePhase::Physics, [this] { Step(); });
        engine.AddResetHandler([this] { Reset(); });
    }

    void WriteBack()
    {
        for (ColliderId id : world.DynamicBodies()) {
            Entry* e = Find(id);
            if (!e) continue;
            Collider* c = e->collider.get();
            if (!c) continue;
            Transform& t = c->transform();
            // The box's centre may sit off the object's origin; keep that offset in the
            // object's own frame.
            const Vec3 offset = glm::inverse(t.rotation()) * (c->WorldBox().center - t.position());
            const Pose pose = world.pose(id);
            // With no rotation, a centre offset of (0, 1, 0) and a body at (5, 3, 0), the object
            // is placed at (5, 2, 0).
            t.SetPositionAndRotation(pose.position - pose.rotation * offset, pose.rotation);
            // Taken again from the transform just written, not from the pose, so that it equals
            // what Sync would compute. Without these two lines the next Sync would push the body's
            // own motion back as a teleport.
            e->pushed = c->WorldBox();
            e->placement = t.placementVersion();
        }
    }

    void DeliverTriggers()
    {
        // A copy, so handlers that change the world cannot disturb the loop.
        const std::vector<TriggerEvent> events = world.triggerEvents();
        for (const TriggerEvent& e : events) {
            // Looked up per event, as an earlier handler may have removed either collider; the
            // event is then dropped for both sides.
            Ref<Collider> a = Lookup(e.first), b = Lookup(e.second);
            if (!a || !b || &a->gameObject() == &b->gameObject()) continue;
            // Ids are passed instead of the references above, so the second delivery notices a
            // collider that the first one removed.
            Deliver(e.first, e.second, e.phase);
            Deliver(e.second, e.first, e.phase);
        }
    }

    // To every component of the receiving collider's object, each call guarded so one failing
    // handler does not keep the others from hearing about the contact.
    void Deliver(ColliderId receiver, ColliderId sender, TriggerPhase phase)
    {
        Ref<Collider> self = Lookup(receiver);
        if (!self) return;
        const std::uint8_t bit = phase == TriggerPhase::Enter  ? Component::kTriggerEnterHook
                                 : phase == TriggerPhase::Stay ? Component::kTriggerStayHook
                                                               : Component::kTriggerExitHook;
        // Most objects have no component that listens: every overlap of every step comes here.
        Ref<GameObject> object(&self->gameObject());
        // The listeners are gathered before any handler runs, since a handler may add or destroy
        // components. One added meanwhile does not hear this event.
        std::vector<Ref<Component>> components;
        for (const auto& c : object->components())
            if (!c->life().destroyed && (c->hooks() & bit)) components.emplace_back(c.get());
        if (components.empty()) return;
        const char* hook = phase == TriggerPhase::Enter  ? ".OnTriggerEnter"
                           : phase == TriggerPhase::Stay ? ".OnTriggerStay"
                                                         : ".OnTriggerExit";
        for (auto& ref : components) {
            // Checked before each call: once a handler has unregistered the sender or deactivated
            // or destroyed the receiving object, the remaining components are not called.
            Ref<Collider> other = Lookup(sender);
            if (!other || !object || !object->activeInHierarchy()) return;
            Component* component = ref.get();
            if (!component) continue;
            GuardedLazy([&] { return component->TypeName() + hook; },
                        [&] {
                            switch (phase) {
                            case TriggerPhase::Enter: component->OnTriggerEnter(*other); break;
                            case TriggerPhase::Stay: component->OnTriggerStay(*other); break;
                            case TriggerPhase::Exit: component->OnTriggerExit(*other); break;
                            }
                        });
        }
    }

    Entry* Find(ColliderId id)
    {
        // The whole id must match, not just the slot: if slot 3 now holds generation 9, an id with
        // slot 3 and generation 7 finds nothing.
        return id && id.index < entries_.size() && entries_[id.index].id == id ? &entries_[id.index] : nullptr;
    }
    const Entry* Find(ColliderId id) const { return const_cast<PhysicsScene*>(this)->Find(id); }

    // By the world's slot of the collider id; a free slot holds an entry with no id.
    std::vector<Entry> entries_;
};

bool HitsTriggers(QueryTriggerInteraction triggers)
{
    switch (triggers) {
    case QueryTriggerInteraction::Ignore: return false;
    case QueryTriggerInteraction::Collide: return true;
    case QueryTriggerInteraction::UseGlobal: break;
    }
    return PhysicsScene::Get().queriesHitTriggers;
}

RaycastHit ToSceneHit(const RayHit& h)
{
    // A box added straight to the world has no entry here, so its hit carries an empty collider
    // reference.
    return RaycastHit{PhysicsScene::Get().Lookup(h.collider), h.point, h.normal, h.distance};
}

}  // namespace

GameObject* RaycastHit::gameObject() const
{
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const
{
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers, ContactRule rule)
{
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync();
    auto found = scene.world.Raycast(origin, direction, maxDistance, QueryFilter{layerMask, HitsTriggers(triggers), rule});
    // On a miss the caller's hit is left untouched.
    if (!found) return false;
    hit = ToSceneHit(*found);
    return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask)
{
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers, ContactRule rule)
{
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync();
    std::vector<RaycastHit> hits;
    for (const RayHit& h :
         scene.world.RaycastAll(origin, direction, maxDistance, QueryFilter{layerMask, HitsTriggers(triggers), rule}))
        hits.push_back(ToSceneHit(h));
    return hits;
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                               std::uint32_t layerMask, QueryTriggerInteraction triggers, ContactRule rule)
{
    PhysicsScene& scene = PhysicsScene::Get();
    scene.Sync();
    std::vector<Ref<Collider>> out;
    // The area is given in half extents: a value of 1 on an axis spans 2 units, from -1 to 1
    // around the centre.
    const OrientedBox area{center, orientation, halfExtents};
    for (ColliderId id : scene.world.OverlapBox(area, QueryFilter{layerMask, HitsTriggers(triggers), rule}))
        out.push_back(scene.Lookup(id));
    return out;
}

Vec3 Physics::gravity() { return PhysicsScene::Get().world.gravity(); }

void Physics::SetGravity(const Vec3& value) { PhysicsScene::Get().world.SetGravity(value); }

bool Physics::queriesHitTriggers() { return PhysicsScene::Get().queriesHitTriggers; }

// Lasts until the engine resets, which puts it back to false.
void Physics::SetQueriesHitTriggers(bool value) { PhysicsScene::Get().queriesHitTriggers = value; }

void Physics::SyncTransforms() { PhysicsScene::Get().Sync(); }

// Handed out without a sync: transforms moved since the last push are not in it until
// SyncTransforms, a query or a step.
PhysicsWorld& Physics::world() { return PhysicsScene::Get().world; }

void Physics::Register(Collider& collider) { PhysicsScene::Get().Register(collider); }

void Physics::Unregister(Collider& collider) { PhysicsScene::Get().Unregister(collider); }

void Physics::UpdateShape(Collider& collider) { PhysicsScene::Get().UpdateShape(collider); }

void Physics::UpdateTrigger(Collider& collider) { PhysicsScene::Get().UpdateTrigger(collider); }

void Physics::UpdateLayer(Collider& collider) { PhysicsScene::Get().UpdateLayer(collider); }

// Serves for any change to the body, as UpdateBody compares it with the world and adds, removes or
// adjusts it as needed.
void Physics::BodyChanged(Rigidbody& body) { PhysicsScene::Get().UpdateBody(body); }

}  // namespace engine
