#pragma once
// A mesh in GPU buffers: interleaved vertices, 32-bit indices and the sub-mesh ranges.
//
// Every mesh is drawn instanced: attributes 0-3 and 12 come from the mesh, 4-11 from an instance
// buffer (world matrix, normal matrix, colour) that BindInstances points at before a draw.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/gl/GlObjects.h"
#include "platform/render/Mesh.h"

namespace engine::gl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    std::uint32_t color;  // RGBA8, red in the lowest byte
    // The average normal of every vertex at this position: outlines push the surface out along
    // it, so hard edges, whose corners have a vertex per face, do not split open.
    Vec3 edgeNormal;
};

struct InstanceData {
    Mat4 world{1.f};
    // The inverse transpose of the world matrix's upper 3 x 3, so scaled objects keep true normals.
    Vec3 normal0{1.f, 0.f, 0.f}, normal1{0.f, 1.f, 0.f}, normal2{0.f, 0.f, 1.f};
    Vec4 color{1.f};

    static InstanceData Of(const Mat4& world, const Vec4& color);
};

std::uint32_t PackColor(const Vec4& rgba);
// The mesh's vertices in the GPU layout (white where it has no colours).
std::vector<MeshVertex> VerticesOf(const Mesh& mesh);

class GpuMesh {
public:
    GpuMesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices, std::vector<SubMesh> subMeshes);
    static GpuMesh From(const Mesh& mesh);

    // Binds the vertex array and points the instance attributes at `offsetBytes` of `instances`.
    void Bind(const StreamBuffer& instances, std::size_t offsetBytes) const;
    // Draws one sub-mesh `count` times (the vertex array bound).
    void Draw(int subMesh, int count) const;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    std::size_t vertexCount() const { return vertexCount_; }

private:
    VertexArray vao_;
    Buffer vertices_;
    Buffer indices_;
    std::vector<SubMesh> subMeshes_;
    std::size_t vertexCount_ = 0;
};

}  // namespace engine::gl
