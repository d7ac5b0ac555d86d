/*
 * Assembles parts into one mesh. Add transforms a part's vertices into shared attribute arrays and
 * appends its triangles to the index group of the current sub-mesh; Build then joins the groups
 * into one index list with a sub-mesh entry for each. The four attribute arrays grow in step,
 * since one index addresses them all. FlatShaded works apart from this state, on a finished mesh.
 */
#include "platform/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {

// The rightmost factor acts first: scale, then rotate, then move. With scale 2, no rotation and
// position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
Mat4 MeshBuilder::Placement(const Vec3& position, const Quat& rotation, const Vec3& scale)
{
    return glm::translate(Mat4{1.f}, position) * glm::mat4_cast(rotation) * glm::scale(Mat4{1.f}, scale);
}

MeshBuilder& MeshBuilder::SetSubMesh(int index)
{
    if (index < 0) throw std::out_of_range("MeshBuilder: sub-mesh " + std::to_string(index));
    // Groups skipped over stay empty but keep their number: from one group, index 2 makes three,
    // and group 1 builds as a sub-mesh of no indices unless it is filled later.
    if (static_cast<std::size_t>(index) >= groups_.size()) groups_.resize(static_cast<std::size_t>(index) + 1);
    current_ = index;
    return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Mat4& placement, std::optional<Vec4> color, int partSubMesh)
{
    // Both checks come before anything is appended, so a rejected part leaves the builder as it
    // was. They also let the loops below index the part's arrays without further tests.
    if (const std::string problem = part.Problem(); !problem.empty())
        throw std::invalid_argument("MeshBuilder: part \"" + part.name + "\": " + problem);
    if (partSubMesh >= part.subMeshCount())
        throw std::out_of_range("MeshBuilder: part \"" + part.name + "\" has no sub-mesh " + std::to_string(partSubMesh));

    const glm::mat3 linear(placement);
    const float determinant = glm::determinant(linear);
    // Normals follow the inverse transpose so they stay perpendicular under uneven scale.
    const glm::mat3 normalMatrix = determinant != 0.f ? glm::transpose(glm::inverse(linear)) : linear;
    // A mirror turns every triangle inside out unless its corners are swapped.
    const bool mirrored = determinant < 0.f;

    // Maps the part's vertex numbers to the builder's. A vertex is copied at its first use, so
    // triangles of this part go on sharing it, while vertices that the chosen sub-meshes don't use
    // are left out.
    constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> remap(part.vertexCount(), kUnused);
    auto take = [&](std::uint32_t v) {
        if (remap[v] == kUnused) {
            remap[v] = static_cast<std::uint32_t>(positions_.size());
            positions_.push_back(Vec3(placement * Vec4(part.positions[v], 1.f)));
            const Vec3 n = normalMatrix * part.normals[v];
            const float length = glm::length(n);
            normals_.push_back(length > 0.f ? n / length : part.normals[v]);
            uvs_.push_back(part.uvs[v]);
            // A colour is stored even when nobody gave one, so that the array stays aligned if a
            // later part is coloured.
            colors_.push_back(color ? *color : part.hasColors() ? part.colors[v] : Vec4{1.f});
        }
        return remap[v];
    };

    auto& group = groups_[static_cast<std::size_t>(current_)];
    const int first = partSubMesh < 0 ? 0 : partSubMesh;
    const int last = partSubMesh < 0 ? part.subMeshCount() - 1 : partSubMesh;
    for (int s = first; s <= last; ++s) {
        const SubMesh sub = part.subMesh(s);
        const std::uint32_t end = sub.indexStart + sub.indexCount;
        for (std::uint32_t i = sub.indexStart; i < end; i += 3) {
            const std::uint32_t a = take(part.indices[i]);
            std::uint32_t b = take(part.indices[i + 1]);
            std::uint32_t c = take(part.indices[i + 2]);
            if (mirrored) std::swap(b, c);
            group.insert(group.end(), {a, b, c});
        }
    }
    anyColor_ = anyColor_ || color.has_value() || part.hasColors();
    return *this;
}

Mesh MeshBuilder::Build(std::string name) const
{
    Mesh mesh;
    mesh.name = std::move(name);
    mesh.positions = positions_;
    mesh.normals = normals_;
    mesh.uvs = uvs_;
    if (anyColor_) mesh.colors = colors_;
    for (const auto& group : groups_) {
        // The start is the index count so far, so it must be read before the insert: groups of 6
        // and 12 indices become {0, 6} and {6, 12}.
        mesh.subMeshes.push_back({static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(group.size())});
        mesh.indices.insert(mesh.indices.end(), group.begin(), group.end());
    }
    mesh.RecalculateBounds();
    return mesh;
}

Mesh MeshBuilder::FlatShaded(const Mesh& mesh)
{
    if (const std::string problem = mesh.Problem(); !problem.empty())
        throw std::invalid_argument("FlatShaded: mesh \"" + mesh.name + "\": " + problem);
    Mesh out;
    out.name = mesh.name;
    // The ranges can be copied unchanged because the loop below writes one index for each it
    // reads, in the same order. Only the vertices multiply: a cube of 8 vertices and 12 triangles
    // comes out with 36.
    out.subMeshes = mesh.subMeshes;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t corner[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        const Vec3& a = mesh.positions[corner[0]];
        Vec3 n = glm::cross(mesh.positions[corner[1]] - a, mesh.positions[corner[2]] - a);
        // A triangle without area has no face normal, so its corners' normals stand in, and
        // straight up if those cancel out.
        if (glm::length(n) == 0.f) n = mesh.normals[corner[0]] + mesh.normals[corner[1]] + mesh.normals[corner[2]];
        const float length = glm::length(n);
        n = length > 0.f ? n / length : Vec3{0.f, 1.f, 0.f};
        for (std::uint32_t v : corner) {
            out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()));
            out.positions.push_back(mesh.positions[v]);
            out.normals.push_back(n);
            out.uvs.push_back(mesh.uvs[v]);
            if (mesh.hasColors()) out.colors.push_back(mesh.colors[v]);
        }
    }
    out.RecalculateBounds();
    return out;
}

}  // namespace engine
