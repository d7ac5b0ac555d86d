/*
 * Resolves sub-mesh ranges, derives bounds and normals from the positions and indices, and checks
 * that the arrays agree with each other. The derived values don't update themselves, so
 * recalculate them after changing positions. Problem reports the first mismatch it finds and
 * changes nothing.
 */
#include "platform/render/Mesh.h"

#include <stdexcept>

namespace engine {

SubMesh Mesh::subMesh(int index) const
{
    // Without entries, index 0 stands for the whole list: 36 indices give {0, 36}. Any other index
    // throws.
    if (subMeshes.empty() && index == 0) return {0, static_cast<std::uint32_t>(indices.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size()))
        throw std::out_of_range("Mesh " + name + " has no sub-mesh " + std::to_string(index));
    return subMeshes[static_cast<std::size_t>(index)];
}

void Mesh::RecalculateBounds()
{
    // Start afresh, or a mesh that shrank would keep its old extent.
    bounds = {};
    for (const Vec3& p : positions) bounds.Encapsulate(p);
}

void Mesh::RecalculateNormals()
{
    normals.assign(positions.size(), Vec3{0.f});
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index out of range is skipped whole, so its valid corners get nothing
        // from it either.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the area, which gives the weighting for free.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A sum of zero length, from an unused vertex or faces that cancel out, becomes straight up
    // instead of a division by zero.
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        n = length > 0.f ? n / length : Vec3{0.f, 1.f, 0.f};
    }
}

std::string Mesh::Problem() const
{
    const std::size_t n = positions.size();
    auto count = [&](const char* what, std::size_t have) {
        return std::string(what) + " count " + std::to_string(have) + " differs from the vertex count " + std::to_string(n);
    };
    if (normals.size() != n) return count("normal", normals.size());
    if (uvs.size() != n) return count("uv", uvs.size());
    if (!colors.empty() && colors.size() != n) return count("colour", colors.size());
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n)
            return "index " + std::to_string(i) + " refers to vertex " + std::to_string(indices[i]) + " of " + std::to_string(n);
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        const SubMesh& sub = subMeshes[s];
        // The sum is taken in size_t because two 32-bit values could wrap round and seem to fit.
        if (sub.indexStart % 3 != 0 || sub.indexCount % 3 != 0 || std::size_t{sub.indexStart} + sub.indexCount > indices.size())
            return "sub-mesh " + std::to_string(s) + " does not cover whole triangles inside the index list";
    }
    return {};
}

}  // namespace engine
