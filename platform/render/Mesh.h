#pragma once
// Triangle geometry as the renderer draws it: per-vertex attributes, indices and sub-meshes.
//
// Conventions every mesh follows:
// - A triangle's front is the side its normal points to: cross(b - a, c - a) points along the
//   face's normal (right-handed, in the numbers of the scene's coordinates). The camera's view
//   matrix mirrors z (see Camera.h), so on screen front faces come out clockwise; the GL
//   renderer sets its front face accordingly.
// - uv (0, 0) is the bottom-left of a texture (see Texture.h).
// - Sub-mesh i is drawn with the renderer's material i; a mesh without sub-mesh entries is one
//   sub-mesh over all its indices.
//
// Meshes are built once and then shared read-only (MeshRef), so a GPU copy made from one never
// goes stale.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/BoundingBox.h"

namespace engine {

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;

    friend bool operator==(const SubMesh&, const SubMesh&) = default;
};

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position, unit length
    std::vector<Vec2> uvs;               // one per position
    std::vector<Vec4> colors;            // one per position, or empty for white
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<SubMesh> subMeshes;
    BoundingBox bounds;  // of the positions, in the mesh's own space

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int index) const;
    bool hasColors() const { return !colors.empty(); }

    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted average of the faces that use it.
    void RecalculateNormals();
    // What is inconsistent (attribute counts, indices out of range, sub-meshes outside the
    // index list), or empty when the mesh is sound.
    std::string Problem() const;
};

using MeshRef = std::shared_ptr<const Mesh>;

inline MeshRef Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

}  // namespace engine
