// The primitive shapes of MeshBuilder.
#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Collects vertices and triangles; each triangle is wound so that it faces the way its
// vertices' normals point, which keeps every shape's winding right by construction.
class Shape {
public:
    // Nothing is merged here: equal positions added twice stay two vertices, which is how the
    // shapes get hard edges and texture seams. The returned index is what Triangle and Quad take.
    explicit Shape(std::string name) { mesh_.name = std::move(name); }

    std::uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv)
    {
        mesh_.positions.push_back(position);
        mesh_.normals.push_back(normal);
        mesh_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
    }

    // The cross product of two edges gives the side the triangle faces, and the sum of its corner
    // normals gives the side it should face. So normals must be set before indices, and callers
    // may pass corners in either direction.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const auto& p = mesh_.positions;
        const Vec3 facing = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The cross product's length is twice the area, so this drops triangles with coinciding or
        // collinear corners, whose facing could not be decided.
        if (glm::length(facing) <= 1e-12f) return;  // nothing to see
        const Vec3 expected = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
        // For example (0,0,0), (1,0,0), (0,0,1) with normals (0,1,0) gives facing (0,-1,0) and a
        // dot product of -3, so b and c swap and the triangle faces up.
        if (glm::dot(facing, expected) < 0.f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // The corners must follow the outline, as the split runs along a–c. Each half is wound or
    // dropped on its own, so a quad with one collapsed edge still leaves a triangle.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the mesh out, so the Shape is spent afterwards.
    Mesh Finish()
    {
        mesh_.RecalculateBounds();
        return std::move(mesh_);
    }

private:
    Mesh mesh_;
};

int AtLeast(int value, int minimum) { return std::max(value, minimum); }

}  // namespace

Mesh MeshBuilder::Box(const Vec3& size, float bevel, int bevelSteps)
{
    const Vec3 half = glm::abs(size) * 0.5f;
    // The bevel can take at most half of the shortest side. Size (2,1,4) with bevel 0.8 gives half
    // (1,0.5,2), radius 0.5 and inner (0.5,0,1.5).
    const float radius = std::clamp(bevel, 0.f, std::min({half.x, half.y, half.z}));
    const int steps = radius > 0.f ? AtLeast(bevelSteps, 1) : 0;
    const Vec3 inner = half - Vec3{radius};

    // Coordinates across a face: one span over the flat middle (±inner), then the rounded band
    // spaced so its normals turn in equal angles and reach 45° at the box's edge, where the
    // neighbouring face's band takes over with the same vertices.
    auto ticks = [&](float innerHalf) {
        std::vector<float> t;
        // With innerHalf 0.5, radius 0.5 and 2 steps the ticks are -1, -0.707, -0.5, 0.5, 0.707,
        // 1. The list must stay ascending, as neighbouring entries become grid cells.
        for (int k = steps; k >= 1; --k) t.push_back(-(innerHalf + radius * std::tan(kPi / 4.f * float(k) / float(steps))));
        t.push_back(-innerHalf);
        // With no flat middle both inner ticks would be 0, so one is left out to avoid a column of
        // zero width.
        if (innerHalf > 0.f) t.push_back(innerHalf);
        for (int k = 1; k <= steps; ++k) t.push_back(innerHalf + radius * std::tan(kPi / 4.f * float(k) / float(steps)));
        return t;
    };

    // Each face: its normal and the directions of u and v as seen from outside.
    struct Face {
        Vec3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // Works only for directions along an axis: it returns the index of the first non-zero
    // component.
    auto axisOf = [](const Vec3& direction) { return direction.x != 0.f ? 0 : direction.y != 0.f ? 1 : 2; };

    Shape shape("Box");
    // Faces never share vertices. Without a bevel that keeps the edges hard; with one, the border
    // vertices of two faces agree in position and normal, so the shading runs on smoothly.
    for (const Face& face : faces) {
        const int na = axisOf(face.normal), ua = axisOf(face.u), va = axisOf(face.v);
        const std::vector<float> tu = ticks(inner[ua]), tv = ticks(inner[va]);
        const std::size_t columns = tu.size();
        std::vector<std::uint32_t> grid;
        for (float b : tv)
            for (float a : tu) {
                const Vec3 outer = face.normal * half[na] + face.u * a + face.v * b;
                Vec3 position = outer, normal = face.normal;
                if (radius > 0.f) {
                    // The nearest point of the inner box is the centre of the rounding. With half
                    // 1 and radius 0.5, outer (1,1,0) gives core (0.5,0.5,0) and position
                    // (0.854,0.854,0). Over the flat middle the offset is straight along the face
                    // normal, so the position stays at outer.
                    const Vec3 core = glm::clamp(outer, -inner, inner);
                    normal = glm::normalize(outer - core);
                    position = core + normal * radius;
                }
                // Taken from the flat coordinates before rounding, so the texture covers 0 to 1
                // across the face. An axis of zero size uses 0.5 rather than dividing by zero.
                const Vec2 uv{half[ua] > 0.f ? a / (2.f * half[ua]) + 0.5f : 0.5f,
                              half[va] > 0.f ? b / (2.f * half[va]) + 0.5f : 0.5f};
                grid.push_back(shape.Vertex(position, normal, uv));
            }
        for (std::size_t j = 0; j + 1 < tv.size(); ++j)
            for (std::size_t i = 0; i + 1 < columns; ++i)
                shape.Quad(grid[j * columns + i], grid[j * columns + i + 1], grid[(j + 1) * columns + i + 1],
                           grid[(j + 1) * columns + i]);
    }
    return shape.Finish();
}

// Lies in the x–z plane, centred on the origin and facing up, with uv (0,0) at the -x, -z corner
// for positive sizes.
Mesh MeshBuilder::Plane(const Vec2& size, int columns, int rows)
{
    columns = AtLeast(columns, 1);
    rows = AtLeast(rows, 1);
    Shape shape("Plane");
    // Vertices are stored row by row, one more per row than there are columns, so vertex (i, j)
    // has index j * stride + i.
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const Vec2 uv{float(i) / float(columns), float(j) / float(rows)};
            shape.Vertex({(uv.x - 0.5f) * size.x, 0.f, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
        }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rows); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(columns); ++i)
            shape.Quad(j * stride + i, j * stride + i + 1, (j + 1) * stride + i + 1, (j + 1) * stride + i);
    return shape.Finish();
}

namespace {

// Unit direction in the x–z plane for a fraction of a full turn: 0 is +x, 0.25 is +z.
Vec3 Around(float turn) { return {std::cos(turn * 2.f * kPi), 0.f, std::sin(turn * 2.f * kPi)}; }

// A flat disc at height y facing `up` (+1) or down (-1).
void Cap(Shape& shape, float radius, float y, float up, int sides)
{
    const Vec3 normal{0.f, up, 0.f};
    // The cap makes its own vertices with the flat normal instead of reusing the side's, which
    // keeps the rim a hard edge.
    const std::uint32_t centre = shape.Vertex({0.f, y, 0.f}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> ring;
    for (int k = 0; k <= sides; ++k) {
        const Vec3 d = Around(float(k) / float(sides));
        ring.push_back(shape.Vertex(d * radius + Vec3{0.f, y, 0.f}, normal, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z}));
    }
    for (int k = 0; k < sides; ++k) shape.Triangle(centre, ring[std::size_t(k)], ring[std::size_t(k) + 1]);
}

}  // namespace

Mesh MeshBuilder::Cylinder(float radius, float height, int sides)
{
    sides = AtLeast(sides, 3);
    Shape shape("Cylinder");
    const float h = height * 0.5f;
    std::vector<std::uint32_t> bottom, top;
    // One vertex pair more than there are sides: the last lies on the first but has u = 1, so the
    // final quad does not run the texture backwards to u = 0.
    for (int k = 0; k <= sides; ++k) {
        const float u = float(k) / float(sides);
        const Vec3 d = Around(u);
        bottom.push_back(shape.Vertex(d * radius + Vec3{0.f, -h, 0.f}, d, {u, 0.f}));
        top.push_back(shape.Vertex(d * radius + Vec3{0.f, h, 0.f}, d, {u, 1.f}));
    }
    for (std::size_t k = 0; k < std::size_t(sides); ++k) shape.Quad(bottom[k], bottom[k + 1], top[k + 1], top[k]);
    Cap(shape, radius, h, 1.f, sides);
    Cap(shape, radius, -h, -1.f, sides);
    return shape.Finish();
}

Mesh MeshBuilder::Cone(float radius, float height, int sides)
{
    sides = AtLeast(sides, 3);
    Shape shape("Cone");
    const float h = height * 0.5f;
    // The side's normal leans up by the slope; the tip gets one vertex per segment so each
    // segment's tip normal is its own middle direction instead of a meaningless average.
    auto slantNormal = [&](float turn) {
        const Vec3 d = Around(turn);
        // At right angles to the side, which runs inward by radius while rising by height. Radius
        // 3 and height 4 give 0.8 outward and 0.6 up.
        return glm::normalize(Vec3{d.x * height, radius, d.z * height});
    };
    for (int k = 0; k < sides; ++k) {
        const float u0 = float(k) / float(sides), u1 = float(k + 1) / float(sides);
        const std::uint32_t a = shape.Vertex(Around(u0) * radius + Vec3{0.f, -h, 0.f}, slantNormal(u0), {u0, 0.f});
        const std::uint32_t b = shape.Vertex(Around(u1) * radius + Vec3{0.f, -h, 0.f}, slantNormal(u1), {u1, 0.f});
        const std::uint32_t tip = shape.Vertex({0.f, h, 0.f}, slantNormal((u0 + u1) * 0.5f), {(u0 + u1) * 0.5f, 1.f});
        shape.Triangle(a, b, tip);
    }
    Cap(shape, radius, -h, -1.f, sides);
    return shape.Finish();
}

Mesh MeshBuilder::Sphere(float radius, int sides, int rings)
{
    sides = AtLeast(sides, 3);
    // Two rings are the least that leave a row of vertices between the poles.
    rings = AtLeast(rings, 2);
    Shape shape("Sphere");
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (int j = 0; j <= rings; ++j) {
        const float polar = kPi * float(j) / float(rings);  // 0 at the top
        for (int k = 0; k <= sides; ++k) {
            const float u = float(k) / float(sides);
            const Vec3 normal = Around(u) * std::sin(polar) + Vec3{0.f, std::cos(polar), 0.f};
            // On a sphere about the origin the normal is also the direction to the vertex. The
            // poles repeat their point for each k so that every column keeps its own u.
            shape.Vertex(normal * radius, normal, {u, 1.f - float(j) / float(rings)});
        }
    }
    // Quads that touch a pole lose their zero-length edge in Triangle.
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rings); ++j)
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(sides); ++k)
            shape.Quad(j * stride + k, j * stride + k + 1, (j + 1) * stride + k + 1, (j + 1) * stride + k);
    return shape.Finish();
}

}  // namespace engine
