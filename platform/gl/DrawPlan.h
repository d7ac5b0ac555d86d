#pragma once
// How a frame's mesh draws become few GPU calls, worked out on the CPU (and tested without GL):
//
// - Moving opaque meshes that share a mesh, a sub-mesh and the look of their material (shader,
//   texture and its tiling) are drawn as one instanced call; each instance keeps its own world
//   matrix and material colour, so per-car material copies still merge.
// - Static opaque meshes (StaticObject) with the same look are merged into one world-space mesh,
//   made again only when what the group holds changes.
// - Transparent meshes keep the draw list's far-to-near order, one call each.
// - The shadow pass needs no materials: casters merge by mesh and sub-mesh alone.
//
// Meshes whose bounds lie outside the camera's frustum are left out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/Frustum.h"
#include "platform/gl/GpuMesh.h"
#include "platform/render/RenderList.h"

namespace engine::gl {

// What decides whether two materials can share a draw (colours do not: they go per instance).
struct Look {
    std::string shader;
    const Texture* texture = nullptr;
    Vec2 tiling{1.f};
    Vec2 offset{0.f};
    bool receiveShadows = true;
    float outline = 0.f;  // the material's outline width
    float outlineShade = 0.f;
    float worldUv = 0.f;  // the material's world-space texture repeat

    static Look Of(const MeshDraw& draw);
    friend bool operator==(const Look&, const Look&) = default;
};

struct InstancedGroup {
    MeshRef mesh;
    int subMesh = 0;
    Look look;
    MaterialRef material;  // the first member's: what the shader reads besides the colour
    std::vector<InstanceData> instances;
};

struct StaticGroup {
    Look look;
    MaterialRef material;
    bool castShadows = true;
    std::vector<const MeshDraw*> members;
    // Changes whenever a member's mesh, placement or colour does.
    std::uint64_t signature = 0;
};

struct DrawPlan {
    std::vector<InstancedGroup> opaque;
    std::vector<StaticGroup> statics;
    std::vector<const MeshDraw*> transparent;
    // Moving shadow casters by mesh and sub-mesh (instances carry only the world matrix).
    std::vector<InstancedGroup> casters;
    int culled = 0;

    // `cull` none draws everything.
    static DrawPlan Make(const RenderList& list, const Frustum* cull);
};

// The members of a static group as one mesh in world space, each member's material colour
// baked into its vertex colours.
Mesh MergeStatic(const std::vector<const MeshDraw*>& members);

}  // namespace engine::gl
