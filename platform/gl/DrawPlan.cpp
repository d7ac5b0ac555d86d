/*
 * Sorts a frame's mesh draws into groups that need few GPU calls. Make walks the list once: draws
 * outside the frustum are only counted, transparent ones keep their order, static ones gather by
 * look, and the rest become instances, with shadow casters grouped a second time. It then signs
 * each static group, so a change can be noticed without merging. MergeStatic builds the mesh for
 * such a group. The plan keeps plain pointers into the list, which must outlive it unchanged.
 */
#include "platform/gl/DrawPlan.h"

#include <cstring>

#include "platform/render/MeshBuilder.h"

namespace engine::gl {
namespace {

class Hash {
public:
    void Add(const void* data, std::size_t bytes)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& value)
    {
        // Hashes the value's raw bytes, so a pointer counts by its address, not by what it points
        // to.
        Add(&value, sizeof value);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 1469598103934665603ull;
};

bool IsTransparent(const MeshDraw& d) { return d.material->blendMode == BlendMode::Transparent; }

template <class Group, class Match>
Group& FindOrAdd(std::vector<Group>& groups, Match match)
{
    // A linear search. A new group comes back empty, which is how the callers know to fill in its
    // key fields. The reference holds only until the same vector grows again.
    for (Group& g : groups)
        if (match(g)) return g;
    return groups.emplace_back();
}

}  // namespace

Look Look::Of(const MeshDraw& draw)
{
    const Material& m = *draw.material;
    Look look;
    look.shader = m.shader();
    const TextureRef texture = m.mainTexture();
    look.texture = texture.get();
    look.tiling = m.GetTextureScale(Material::kBaseMap);
    look.offset = m.GetTextureOffset(Material::kBaseMap);
    look.receiveShadows = draw.receiveShadows;
    look.outline = m.GetFloat(Material::kOutlineWidth);
    // Without an outline the shade is fixed at 0, so materials that differ only in it still
    // compare equal.
    look.outlineShade = look.outline > 0.f ? m.GetFloat(Material::kOutlineShade, 0.3f) : 0.f;
    look.worldUv = m.GetFloat(Material::kWorldUv);
    return look;
}

DrawPlan DrawPlan::Make(const RenderList& list, const Frustum* cull)
{
    DrawPlan plan;
    for (const MeshDraw& draw : list.meshes) {
        // Tested before any grouping, so a culled mesh is missing from the shadow casters too.
        if (cull && !cull->Intersects(draw.bounds)) {
            ++plan.culled;
            continue;
        }
        if (IsTransparent(draw)) {
            plan.transparent.push_back(&draw);
            continue;
        }
        const Look look = Look::Of(draw);
        const Vec4 color = draw.material->color();
        if (draw.isStatic) {
            auto& group = FindOrAdd(plan.statics,
                                    [&](const StaticGroup& g) { return g.look == look && g.castShadows == draw.castShadows; });
            if (group.members.empty()) {
                group.look = look;
                group.material = draw.material;
                group.castShadows = draw.castShadows;
            }
            group.members.push_back(&draw);
            continue;
        }
        auto& group = FindOrAdd(plan.opaque, [&](const InstancedGroup& g) {
            return g.mesh == draw.mesh && g.subMesh == draw.subMesh && g.look == look;
        });
        if (group.instances.empty()) {
            group.mesh = draw.mesh;
            group.subMesh = draw.subMesh;
            group.look = look;
            group.material = draw.material;
        }
        // The colour travels with the instance and is not part of the key: ten cars in ten
        // colours, with one mesh and look, make one group of ten.
        group.instances.push_back(InstanceData::Of(draw.world, color));
        if (draw.castShadows) {
            // The look is left out of this key, so opaque groups of one mesh with different
            // textures feed a single caster group.
            auto& caster = FindOrAdd(plan.casters,
                                     [&](const InstancedGroup& g) { return g.mesh == draw.mesh && g.subMesh == draw.subMesh; });
            if (caster.instances.empty()) {
                caster.mesh = draw.mesh;
                caster.subMesh = draw.subMesh;
                caster.material = draw.material;
            }
            // `group` refers into plan.opaque, so it stays valid when plan.casters grows above.
            caster.instances.push_back(group.instances.back());
        }
    }
    for (StaticGroup& group : plan.statics) {
        Hash hash;
        for (const MeshDraw* d : group.members) {
            hash.Add(d->mesh.get());
            hash.Add(d->subMesh);
            hash.Add(d->world);
            hash.Add(d->material->color());
        }
        group.signature = hash.value();
    }
    return plan;
}

Mesh MergeStatic(const std::vector<const MeshDraw*>& members)
{
    MeshBuilder builder;
    for (const MeshDraw* d : members) {
        const Vec4 tint = d->material->color();
        const Mesh& part = *d->mesh;
        if (tint == Vec4{1.f}) {
            builder.Add(part, d->world, std::nullopt, d->subMesh);
            continue;
        }
        // Bake the material colour into a coloured copy of the part's vertices.
        Mesh tinted = part;
        // resize fills in only missing colours, so a part without any ends up with the tint
        // itself, while a vertex colour of 0.5 under a tint of 0.5 becomes 0.25.
        tinted.colors.resize(part.positions.size(), Vec4{1.f});
        for (Vec4& c : tinted.colors) c *= tint;
        builder.Add(tinted, d->world, std::nullopt, d->subMesh);
    }
    return builder.Build("Static batch");
}

}  // namespace engine::gl
