/*
 * Takes a snapshot of the scene for one camera: first its matrices, fog and the lighting, then a
 * draw record per sub-mesh or sprite that passes the enabled, layer and content checks. Meshes and
 * sprites are gathered and sorted separately, so each list has its own order. Nothing is tested
 * against the camera's view volume, so records may lie outside it or have a negative distance.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <map>

#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticObject.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

bool OnLayers(const Component& component, std::uint32_t mask)
{
    const int layer = component.gameObject().layer();
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

RenderList RenderList::Collect(const Camera& camera)
{
    RenderList list;
    list.view = camera.worldToCameraMatrix();
    list.projection = camera.projectionMatrix();
    list.cameraPosition = camera.transform().position();
    list.backgroundColor = camera.backgroundColor;
    list.fogColor = camera.fogColor;
    list.fogStart = camera.fogStart;
    list.fogEnd = camera.fogEnd;
    list.lighting = SceneLighting::Collect();
    const Vec3 forward = camera.transform().forward();
    // Depth along the view direction, not straight-line distance: a point off to the side ranks
    // level with one straight ahead at the same depth.
    auto distanceOf = [&](const Vec3& point) { return glm::dot(point - list.cameraPosition, forward); };

    // Materials are ordered by when they are first met, which keeps the order the same on every
    // run (addresses would not).
    std::map<const Material*, int> materialOrder;
    for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled() || !OnLayers(*renderer, camera.cullingMask)) continue;
        const MeshFilter* filter = renderer->filter();
        if (!filter || !filter->mesh()) continue;
        const MeshRef& mesh = filter->mesh();
        const Mat4& world = renderer->transform().localToWorldMatrix();
        const BoundingBox bounds = mesh->bounds.Transformed(world);
        const bool isStatic = StaticObject::IsStatic(renderer->gameObject());
        const auto& materials = renderer->sharedMaterials();
        // Sub-meshes beyond the material list are not drawn, and surplus materials are ignored.
        const int count = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
        for (int s = 0; s < count; ++s) {
            const MaterialRef& material = materials[static_cast<std::size_t>(s)];
            if (!material || mesh->subMesh(s).indexCount == 0) continue;
            // A material already met keeps its number, since emplace leaves existing keys alone;
            // new ones get 0, 1, 2 and so on.
            materialOrder.emplace(material.get(), static_cast<int>(materialOrder.size()));
            list.meshes.push_back({mesh, s, material, world, bounds, distanceOf(bounds.center()), renderer->sortingOrder,
                                   renderer->castShadows, renderer->receiveShadows, isStatic});
        }
    }
    // Each rule decides only when those before it tie, and full ties keep the order of gathering
    // because the sort is stable.
    std::stable_sort(list.meshes.begin(), list.meshes.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        const bool aClear = a.material->blendMode == BlendMode::Transparent;
        const bool bClear = b.material->blendMode == BlendMode::Transparent;
        if (aClear != bClear) return bClear;
        if (a.material->renderQueue() != b.material->renderQueue()) return a.material->renderQueue() < b.material->renderQueue();
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Far ones go first so that nearer ones blend over them. Material order is not used here,
        // as it could break that.
        if (aClear) return a.distance > b.distance;
        return materialOrder[a.material.get()] < materialOrder[b.material.get()];
    });

    for (SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->enabled() || !OnLayers(*sprite, camera.cullingMask)) continue;
        SpriteDraw draw{sprite->sprite, sprite->color, sprite->WorldCorners(&camera), sprite->uvs(), 0.f, sprite->sortingOrder};
        // Corners 0 and 2 are opposite, so this is the quad's middle, which differs from the
        // object's position when the pivot is off centre.
        draw.distance = distanceOf((draw.corners[0] + draw.corners[2]) * 0.5f);
        list.sprites.push_back(std::move(draw));
    }
    std::stable_sort(list.sprites.begin(), list.sprites.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    return list;
}

}  // namespace engine
