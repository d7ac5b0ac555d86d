/*
 * Packs a mesh into interleaved vertices, uploads it once and draws its index ranges instanced.
 * From passes the result of VerticesOf to the constructor, which records the per-vertex attributes
 * in the vertex array but only switches on the per-instance ones. Those get their pointers in
 * Bind, because the place of the instance data changes from call to call. Draw relies on the
 * vertex array Bind left bound, so Bind comes first.
 */
#include "platform/gl/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/Texture.h"

namespace engine::gl {
namespace {

constexpr GLuint kInstanceWorld = 4;   // 4..7
constexpr GLuint kInstanceNormal = 8;  // 8..10
constexpr GLuint kInstanceColor = 11;
constexpr GLuint kEdgeNormal = 12;

// Positions closer than this count as one corner.
constexpr float kCornerGrid = 1e-3f;

std::tuple<long, long, long> CornerKey(const Vec3& p)
{
    // Rounding to grid cells makes nearly equal positions compare equal as map keys: x = 0.0104
    // and x = 0.0097 become 10.4 and 9.7, and both round to 10.
    return {std::lround(p.x / kCornerGrid), std::lround(p.y / kCornerGrid), std::lround(p.z / kCornerGrid)};
}

}  // namespace

std::uint32_t PackColor(const Vec4& c)
{
    // Each byte is widened to unsigned before its shift, so a high alpha cannot run into a sign
    // bit. Bytes 255, 0, 0, 255 give 0xff0000ff.
    return std::uint32_t(ToByte(c.r)) | std::uint32_t(ToByte(c.g)) << 8 | std::uint32_t(ToByte(c.b)) << 16 |
           std::uint32_t(ToByte(c.a)) << 24;
}

InstanceData InstanceData::Of(const Mat4& world, const Vec4& color)
{
    InstanceData data;
    data.world = world;
    // The 3 x 3 part must be invertible, so no axis may be scaled to zero. A scale of (2, 1, 1)
    // gives the diagonal (0.5, 1, 1): the columns are not unit length.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(world)));
    data.normal0 = normal[0];
    data.normal1 = normal[1];
    data.normal2 = normal[2];
    data.color = color;
    return data;
}

std::vector<MeshVertex> VerticesOf(const Mesh& mesh)
{
    std::vector<MeshVertex> out(mesh.positions.size());
    const std::uint32_t white = 0xffffffffu;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].position = mesh.positions[i];
        out[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0.f, 1.f, 0.f};
        out[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{0.f};
        out[i].color = i < mesh.colors.size() ? PackColor(mesh.colors[i]) : white;
    }
    // Two passes, because a corner's sum must be complete before a vertex reads it. Three cube
    // faces meeting at a corner add up to (1, 1, 1), of length 1.732, so all three vertices get
    // about (0.577, 0.577, 0.577).
    std::map<std::tuple<long, long, long>, Vec3> sums;
    for (const MeshVertex& v : out) sums[CornerKey(v.position)] += v.normal;
    for (MeshVertex& v : out) {
        const Vec3 sum = sums[CornerKey(v.position)];
        const float length = glm::length(sum);
        // Opposite normals cancel out, as on a two-sided sheet; the vertex then keeps its own
        // normal instead of dividing by almost zero.
        v.edgeNormal = length > 1e-4f ? sum / length : v.normal;
    }
    return out;
}

GpuMesh::GpuMesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices, std::vector<SubMesh> subMeshes)
    : vao_(MakeVertexArray()),
      vertices_(MakeBuffer()),
      indices_(MakeBuffer()),
      subMeshes_(std::move(subMeshes)),
      vertexCount_(vertices.size())
{
    // With no ranges given, sub-mesh 0 covers all the indices.
    if (subMeshes_.empty()) subMeshes_.push_back({0, static_cast<std::uint32_t>(indices.size())});
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so that array must be bound here and
    // unbound before another index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);

    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(kEdgeNormal);
    glVertexAttribPointer(kEdgeNormal, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(MeshVertex, edgeNormal)));
    // The instance locations run without a gap from 4 to 11, and a divisor of 1 moves them on once
    // per instance instead of once per vertex.
    for (GLuint a = kInstanceWorld; a <= kInstanceColor; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

GpuMesh GpuMesh::From(const Mesh& mesh)
{
    const auto vertices = VerticesOf(mesh);
    return GpuMesh(vertices, mesh.indices, mesh.subMeshes);
}

void GpuMesh::Bind(const StreamBuffer& instances, std::size_t offsetBytes) const
{
    glBindVertexArray(vao_.id());
    // glVertexAttribPointer records the array buffer bound at that moment, so this has to precede
    // the pointers below.
    instances.Bind();
    constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // A matrix attribute takes four locations, one per column, each a Vec4 further on.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceWorld + c, 4, GL_FLOAT, GL_FALSE, stride,
                              BufferOffset(offsetBytes + offsetof(InstanceData, world) + c * sizeof(Vec4)));
    glVertexAttribPointer(kInstanceNormal + 0, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetBytes + offsetof(InstanceData, normal0)));
    glVertexAttribPointer(kInstanceNormal + 1, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetBytes + offsetof(InstanceData, normal1)));
    glVertexAttribPointer(kInstanceNormal + 2, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetBytes + offsetof(InstanceData, normal2)));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetBytes + offsetof(InstanceData, color)));
}

void GpuMesh::Draw(int subMesh, int count) const
{
    if (subMesh < 0 || subMesh >= subMeshCount()) return;
    const SubMesh& range = subMeshes_[static_cast<std::size_t>(subMesh)];
    // The offset is in bytes: an indexStart of 6 becomes 24.
    DrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT, range.indexStart * sizeof(std::uint32_t),
                 count);
}

}  // namespace engine::gl
