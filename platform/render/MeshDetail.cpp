#include "platform/render/MeshDetail.h"

#include <cmath>
#include <map>
#include <tuple>

#include <meshoptimizer.h>

namespace engine {
namespace {

// Meshes this small have nothing to spare.
constexpr std::size_t kFewestTriangles = 48;
// A corner whose normal leans further than this from its new face (about 37 degrees) takes the
// face's normal.
constexpr float kLeaning = 0.8f;

// The triangles kept of each sub-mesh, as indices into the mesh's vertices.
std::vector<std::vector<std::uint32_t>> Simplify(const Mesh& mesh, float maxError, float keep)
{
    const std::size_t vertexCount = mesh.positions.size();
    // The simplifier takes its error relative to the mesh's size.
    const float scale = meshopt_simplifyScale(&mesh.positions[0].x, vertexCount, sizeof(Vec3));
    const float relativeError = scale > 0.f ? maxError / scale : 0.f;
    std::vector<std::vector<std::uint32_t>> out;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const SubMesh range = mesh.subMesh(s);
        std::vector<std::uint32_t>& kept = out.emplace_back(range.indexCount);
        const auto target = static_cast<std::size_t>(float(range.indexCount / 3) * keep) * 3;
        const std::size_t count = range.indexCount == 0 ? 0
                                                        : meshopt_simplify(kept.data(), mesh.indices.data() + range.indexStart,
                                                                           range.indexCount, &mesh.positions[0].x, vertexCount,
                                                                           sizeof(Vec3), target, relativeError, 0, nullptr);
        kept.resize(count);
    }
    return out;
}

}  // namespace

std::optional<Mesh> SimplifiedMesh(const Mesh& mesh, float maxError, float keep)
{
    if (mesh.triangleCount() < kFewestTriangles || !mesh.Problem().empty()) return std::nullopt;
    const auto kept = Simplify(mesh, maxError, keep);
    std::size_t keptIndices = 0;
    for (const auto& k : kept) keptIndices += k.size();
    // Not worth a copy of its own.
    if (keptIndices * 10 > mesh.indices.size() * 9) return std::nullopt;

    Mesh out;
    out.name = mesh.name + " (coarse)";
    // A vertex of the original, or (with `facing`) a copy of one with that normal instead.
    std::map<std::tuple<std::uint32_t, bool, float, float, float>, std::uint32_t> made;
    auto vertex = [&](std::uint32_t v, const Vec3* facing) {
        const Vec3 f = facing ? *facing : Vec3{0.f};
        const auto [at, added] =
            made.try_emplace({v, facing != nullptr, f.x, f.y, f.z}, static_cast<std::uint32_t>(out.positions.size()));
        if (added) {
            out.positions.push_back(mesh.positions[v]);
            out.normals.push_back(facing ? *facing : v < mesh.normals.size() ? mesh.normals[v] : Vec3{0.f, 1.f, 0.f});
            out.uvs.push_back(v < mesh.uvs.size() ? mesh.uvs[v] : Vec2{0.f});
            if (mesh.hasColors()) out.colors.push_back(mesh.colors[v]);
        }
        return at->second;
    };
    for (const auto& triangles : kept) {
        out.subMeshes.push_back({static_cast<std::uint32_t>(out.indices.size()), 0});
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const std::uint32_t* corner = &triangles[t];
            const Vec3 face = glm::cross(mesh.positions[corner[1]] - mesh.positions[corner[0]],
                                         mesh.positions[corner[2]] - mesh.positions[corner[0]]);
            const float area = glm::length(face);
            if (!(area > 0.f)) continue;
            const Vec3 faceNormal = face / area;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = corner[c];
                const Vec3 own = v < mesh.normals.size() ? mesh.normals[v] : faceNormal;
                out.indices.push_back(vertex(v, glm::dot(own, faceNormal) >= kLeaning ? nullptr : &faceNormal));
            }
        }
        out.subMeshes.back().indexCount = static_cast<std::uint32_t>(out.indices.size()) - out.subMeshes.back().indexStart;
    }
    out.bounds = mesh.bounds;
    return out;
}

}  // namespace engine
