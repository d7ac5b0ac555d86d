// Rays and areas against the colliders: Bullet's broadphase finds the candidates, the exact
// tests of BoxQueries.h decide.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// By distance; hits within the tolerance of the first of their group are a tie, and the earlier
// collider comes first.
void SortHits(std::vector<RayHit>& hits)
{
    // The first pass compares exact distances. A tolerance in this comparison would break the
    // ordering std::sort needs: a could tie with b and b with c while a and c differ.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    // The tolerance is measured from the first hit of a group, so ties do not chain. Were it 0.01,
    // distances 1.000, 1.008 and 1.015 would give a group of two, and the third would start its
    // own.
    for (std::size_t i = 0; i < hits.size();) {
        std::size_t end = i + 1;
        while (end < hits.size() && hits[end].distance - hits[i].distance <= kContactTolerance) ++end;
        std::sort(hits.begin() + static_cast<std::ptrdiff_t>(i), hits.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const RayHit& a, const RayHit& b) { return a.collider < b.collider; });
        i = end;
    }
}

}  // namespace

// ---------------------------------------------------------------- candidates

bool PhysicsWorld::Impl::Accepts(const Entry& e, const QueryFilter& filter)
{
    // Layer 3 is tested as bit value 8. The default mask is 0xfffffffb, which leaves out layer 2
    // alone.
    if (!(filter.layerMask & LayerMask::Of(e.layer))) return false;
    return filter.hitTriggers || !e.isTrigger;
}

// The segment is cut to the world's extent so that unlimited rays stay within float range.
std::vector<PhysicsWorld::Impl::Entry*> PhysicsWorld::Impl::RayCandidates(const Vec3& origin, const Vec3& direction,
                                                                          float maxDistance) const
{
    std::vector<Entry*> out;
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // The stretch of the ray inside the extent is narrowed axis by axis. An infinite maxDistance
    // becomes finite on the first axis along which the ray moves.
    double enter = 0, leave = static_cast<double>(maxDistance);
    for (int i = 0; i < 3; ++i) {
        const double o = origin[i], d = direction[i];
        // One unit of margin on each side keeps boxes at the very edge. With x from -10 to 10, a
        // ray from 0 along +x gets t1 = -11 and t2 = 11, so it leaves at 11.
        const double a = lo[i] - 1.0, b = hi[i] + 1.0;
        // A ray parallel to this pair of planes is between them for its whole length or not at
        // all; dividing by d would give infinities or NaN.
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
    // Bullet's ray test reads the inverse direction, its signs and the maximum length from the
    // callback, so they have to be filled in before rayTest. A zero component gets a huge inverse
    // instead of a division by zero.
    for (int i = 0; i < 3; ++i) {
        collect.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        collect.m_signs[static_cast<unsigned>(i)] = collect.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    // The extra unit covers the rounding to float. Boxes beyond the caller's maxDistance may
    // become candidates this way; IntersectRay in Cast is given the true limit.
    const float reach = static_cast<float>(leave) + 1.f;
    collect.m_lambda_max = reach;
    broadphase.rayTest(ToBt(origin), ToBt(origin + direction * reach), collect);
    return out;
}

std::vector<PhysicsWorld::Impl::Entry*> PhysicsWorld::Impl::AreaCandidates(const Bounds& area) const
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
    // The padding lets boxes that just touch the area through as candidates, so that the exact
    // test decides about them and not the rounding of the broadphase.
    const Vec3 pad{kContactTolerance * 2.f};
    broadphase.aabbTest(ToBt(area.min() - pad), ToBt(area.max() + pad), collect);
    return out;
}

// ---------------------------------------------------------------- rays

std::vector<RayHit> PhysicsWorld::Impl::Cast(const char* where, const Vec3& origin, const Vec3& direction, float maxDistance,
                                             const QueryFilter& filter) const
{
    std::vector<RayHit> hits;
    if (!Finite(origin) || !Finite(direction)) {
        Warn(where, "non-finite ray " + Str(origin) + " towards " + Str(direction));
        return hits;
    }
    // Distances are measured along the unit direction: (0, 0, 5) with a maxDistance of 10 reaches
    // 10 units, not 50.
    const float length = glm::length(direction);
    if (!(length > 1e-12f)) {
        Warn(where, "ray from " + Str(origin) + " has no direction");
        return hits;
    }
    // Zero and infinity both pass; infinity is kUnlimited, the default.
    if (std::isnan(maxDistance) || maxDistance < 0) {
        Warn(where, "max distance " + std::to_string(maxDistance) + " is not a length");
        return hits;
    }
    const Vec3 dir = direction / length;

    struct Graze {
        const Entry* entry;
        RayBoxContact contact;
    };
    // A box that is only grazed does not stop the ray by itself, so grazes wait here until all
    // candidates are known and can be paired into seams.
    std::vector<Graze> grazes;
    std::map<ColliderId, RayHit> byCollider;
    auto record = [&](const Entry& e, float distance, const Vec3& normal) {
        // A collider can be met directly and in several seams, but keeps one hit, the nearest. A
        // new record starts with distance 0, so without the check of added the comparison would
        // throw away every first hit.
        auto [it, added] = byCollider.try_emplace(e.id);
        if (!added && it->second.distance <= distance) return;
        // Computed in double so that the point of a distant hit is rounded to float just once.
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
            // Normals have to be opposite to within about 2.6 degrees; two boxes on the same side
            // of the ray have a dot product near 1 and form no seam.
            if (glm::dot(a.normal, b.normal) > -0.999f) continue;
            // The common stretch runs from the later start to the earlier end. With a over 2..8
            // and b over 5..12 it is 5..8, and the hit at 5 goes to b alone, because a started
            // well before. A stretch no longer than the tolerance does not count.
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

std::optional<RayHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            const QueryFilter& filter) const
{
    // Takes the front of the full sorted list, so the tie rule of SortHits applies here exactly as
    // in RaycastAll.
    auto hits = impl_->Cast("Raycast", origin, direction, maxDistance, filter);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             const QueryFilter& filter) const
{
    return impl_->Cast("RaycastAll", origin, direction, maxDistance, filter);
}

// ---------------------------------------------------------------- areas

std::vector<ColliderId> PhysicsWorld::Impl::Overlapping(const char* where, const OrientedBox& area,
                                                        const QueryFilter& filter) const
{
    std::vector<ColliderId> out;
    if (!Finite(area.center) || !Finite(area.rotation) || !Finite(area.halfExtents)) {
        Warn(where, "non-finite area at " + Str(area.center));
        return out;
    }
    // The broadphase is asked with the axis-aligned bounds of the area. For a turned box these are
    // larger than the box itself, and Overlap drops the extra candidates.
    for (Entry* e : AreaCandidates(WorldBounds(area)))
        if (Accepts(*e, filter) && Overlap(area, e->box, filter.rule)) out.push_back(e->id);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(const Bounds& area, const QueryFilter& filter) const
{
    return impl_->Overlapping("OverlapBox", ToOrientedBox(area), filter);
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(const OrientedBox& area, const QueryFilter& filter) const
{
    return impl_->Overlapping("OverlapBox", area, filter);
}

void PhysicsWorld::Impl::Moved(const OrientedBox& from, const OrientedBox& to)
{
    // Setting the same pose again adds nothing to the moved list, so colliders at rest do not make
    // the triggers look again.
    if (from.center == to.center && from.rotation == to.rotation && from.halfExtents == to.halfExtents) return;
    // Both places matter: pairs may end where the box was and begin where it is now.
    Appeared(from);
    Appeared(to);
}

void PhysicsWorld::Impl::Appeared(const OrientedBox& box)
{
    // Once the stale flag is set every trigger looks anyway, so nothing more is recorded until
    // TriggerOverlaps clears it.
    if (triggers.triggers().empty() || touchingStale_) return;
    // Many moves between two steps: every trigger looks again anyway.
    if (moved_.size() >= kMovesRemembered) {
        moved_.clear();
        touchingStale_ = true;
        return;
    }
    moved_.push_back(WorldBounds(box));
}

std::vector<TriggerPairs::Pair> PhysicsWorld::Impl::TriggerOverlaps()
{
    std::vector<TriggerPairs::Pair> out;
    const Vec3 pad{kContactTolerance * 2.f};
    for (ColliderId id : triggers.triggers()) {
        Entry* t = Lookup(id);
        if (!t) continue;
        // Each trigger keeps its last list in touching and searches again only if that list is
        // unknown, everything is stale, or a moved box reaches its padded bounds.
        const Bounds area = WorldBounds(t->box);
        // A pair can change only where a box moved: from where it was, or to where it is.
        bool look = touchingStale_ || !t->touchingKnown;
        const Vec3 lo = area.min() - pad, hi = area.max() + pad;
        for (std::size_t i = 0; !look && i < moved_.size(); ++i) {
            const Vec3 mlo = moved_[i].min(), mhi = moved_[i].max();
            look = mlo.x <= hi.x && mhi.x >= lo.x && mlo.y <= hi.y && mhi.y >= lo.y && mlo.z <= hi.z && mhi.z >= lo.z;
        }
        if (look) {
            t->touching.clear();
            // No QueryFilter is applied here: layers play no part in trigger pairs, and other
            // triggers count as well.
            for (Entry* other : AreaCandidates(area))
                if (other->id != id && Overlap(t->box, other->box, ContactRule::Penetrate)) t->touching.push_back(other->id);
            t->touchingKnown = true;
        }
        // The trigger comes first in the pair, whatever the id order, so two overlapping triggers
        // can appear twice, as (3, 7) and (7, 3).
        for (ColliderId other : t->touching) out.emplace_back(id, other);
    }
    // Cleared only after the loop, because every trigger has to be compared with the whole list.
    moved_.clear();
    touchingStale_ = false;
    return out;
}

}  // namespace engine
