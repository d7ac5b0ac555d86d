/*
 * Merges the meshes of many objects so that each material is drawn from one mesh. Takes picks the
 * objects that count, and Groups sorts their sub-meshes into one MeshBuilder per material. Combine
 * returns a separate world-space mesh for each material. CombineChildren instead puts everything
 * on the root as one mesh with a sub-mesh per material, then retires the merged objects in the way
 * the caller chose.
 */
#include "platform/render/MeshCombiner.h"

#include <algorithm>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticObject.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

struct Part {
    const MeshRenderer* renderer;
    MeshRef mesh;
};

// The object's renderer and mesh when it takes part, per the rules in the header.
bool Takes(const GameObject& object, Part& part)
{
    if (object.destroyed() || !object.activeInHierarchy()) return false;
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->enabled()) return false;
    const MeshFilter* filter = renderer->filter();
    if (!filter || !filter->mesh()) return false;
    part = {renderer, filter->mesh()};
    return true;
}

// One builder per material, in the order the materials turn up.
class Groups {
public:
    void Add(const Part& part, const Mat4& placement)
    {
        const auto& slots = part.renderer->sharedMaterials();
        // Sub-meshes without a material are dropped, whether the slot is null or there are too
        // few: three sub-meshes with two slots contribute at most two.
        const int subMeshes = std::min(part.mesh->subMeshCount(), static_cast<int>(slots.size()));
        for (int s = 0; s < subMeshes; ++s) {
            const MaterialRef& material = slots[static_cast<std::size_t>(s)];
            if (material) BuilderFor(material).Add(*part.mesh, placement, std::nullopt, s);
        }
    }

    // Parallel lists: builders[i] collects the geometry for materials[i], so both must grow
    // together.
    std::vector<MaterialRef> materials;
    std::vector<MeshBuilder> builders;

private:
    // Materials match by identity, so two with equal values stay apart. The returned reference
    // lasts only until the next new material, which may move the builders; use it at once.
    MeshBuilder& BuilderFor(const MaterialRef& material)
    {
        auto found = std::find(materials.begin(), materials.end(), material);
        if (found != materials.end()) return builders[static_cast<std::size_t>(found - materials.begin())];
        materials.push_back(material);
        return builders.emplace_back();
    }
};

void Collect(GameObject& object, std::vector<GameObject*>& out)
{
    // An inactive object ends the walk here, and its whole subtree is left out.
    if (object.destroyed() || !object.activeInHierarchy()) return;
    out.push_back(&object);
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

std::vector<CombinedMesh> MeshCombiner::Combine(std::span<GameObject* const> objects)
{
    Groups groups;
    for (GameObject* object : objects) {
        Part part;
        if (object && Takes(*object, part)) groups.Add(part, object->transform().localToWorldMatrix());
    }
    std::vector<CombinedMesh> out;
    for (std::size_t i = 0; i < groups.materials.size(); ++i)
        out.push_back({groups.materials[i], Share(groups.builders[i].Build("Combined " + groups.materials[i]->name()))});
    return out;
}

int MeshCombiner::CombineChildren(GameObject& root, MergedObjects merged)
{
    std::vector<GameObject*> subtree;
    Collect(root, subtree);

    Groups groups;
    std::vector<GameObject*> mergedObjects;
    // Placements are taken relative to the root because its own transform applies again when the
    // result is drawn. With no rotation or scale, a root at x = 10 and a child at x = 12 give an
    // offset of 2.
    const Mat4 toRoot = root.transform().worldToLocalMatrix();
    for (GameObject* object : subtree) {
        Part part;
        if (!Takes(*object, part)) continue;
        groups.Add(part, toRoot * object->transform().localToWorldMatrix());
        mergedObjects.push_back(object);
    }
    // Leaves before the root is touched, so a subtree with nothing to merge gains no components.
    if (mergedObjects.empty()) return 0;

    MeshBuilder combined;
    // Each builder used only its first group, so its mesh has a single sub-mesh. It goes to
    // sub-mesh i, which is drawn with material i of the list set below.
    for (std::size_t i = 0; i < groups.builders.size(); ++i)
        combined.SetSubMesh(static_cast<int>(i)).Add(groups.builders[i].Build({}));
    auto* filter = root.GetComponent<MeshFilter>();
    if (!filter) filter = &root.AddComponent<MeshFilter>();
    auto* renderer = root.GetComponent<MeshRenderer>();
    if (!renderer) renderer = &root.AddComponent<MeshRenderer>();
    // The root's own mesh may be among the merged ones. Replacing it here is fine because its
    // vertices have already been copied.
    filter->SetMesh(Share(combined.Build("Combined " + root.name())));
    renderer->SetSharedMaterials(groups.materials);
    // A renderer that was already on the root may have been disabled, which would hide the
    // combined mesh.
    renderer->SetEnabled(true);
    StaticObject::Mark(root);

    for (GameObject* object : mergedObjects) {
        // The root now carries the result, so it must not be retired with the others.
        if (object == &root) continue;
        switch (merged) {
        case MergedObjects::Destroy: {
            // The subtree goes with its top, so a merged object under another one needs nothing more.
            const bool underMerged = std::any_of(mergedObjects.begin(), mergedObjects.end(), [&](GameObject* other) {
                return other != &root && other != object && object->transform().IsChildOf(other->transform());
            });
            if (!underMerged) Destroy(object);
            break;
        }
        case MergedObjects::Deactivate: object->SetActive(false); break;
        // The renderer exists, since Takes accepted the object; the object itself stays active.
        case MergedObjects::DisableRenderers: object->GetComponent<MeshRenderer>()->SetEnabled(false); break;
        }
    }
    return static_cast<int>(mergedObjects.size());
}

}  // namespace engine
