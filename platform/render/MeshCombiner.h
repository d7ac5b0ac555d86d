#pragma once
// Merges static meshes so the renderer draws many objects in a few calls.
//
// Combine gathers the given objects' own meshes into one world-space mesh per material
// (grouped by the material object itself, so per-car copies never merge). CombineChildren does
// the same for a whole subtree in place: the root gets one mesh with a sub-mesh per material,
// in its own space, and the merged objects go away.
//
// Only active objects with an enabled MeshRenderer and a MeshFilter mesh take part; sub-meshes
// without a material are left out, as they are not drawn either.
#include <span>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class GameObject;

struct CombinedMesh {
    MaterialRef material;
    MeshRef mesh;
};

class MeshCombiner {
public:
    // In the order the materials are first met.
    static std::vector<CombinedMesh> Combine(std::span<GameObject* const> objects);

    // What happens to the objects whose meshes were merged into the root.
    enum class MergedObjects {
        Destroy,           // destroyed at the end of the frame
        Deactivate,        // set inactive
        DisableRenderers,  // only their renderers switched off
    };
    // Returns the number of meshes merged; 0 leaves everything as it was. The root is marked
    // static.
    static int CombineChildren(GameObject& root, MergedObjects merged = MergedObjects::Destroy);
};

}  // namespace engine
