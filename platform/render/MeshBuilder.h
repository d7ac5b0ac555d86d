#pragma once
// Meshes made in code: low-poly primitives and the assembly of parts into one model.
//
//     MeshBuilder car;
//     car.Add(MeshBuilder::Box({18, 6, 40}, 2.f), MeshBuilder::Placement({0, 5, 0}), bodyColour);
//     car.Add(MeshBuilder::Cylinder(3.5f, 2.f), MeshBuilder::Placement({9, 3.5f, 12}, math::Euler(0, 0, 90)), tyre);
//     car.NextSubMesh();  // the windows get a material of their own
//     car.Add(MeshBuilder::Box({16, 4, 14}, 1.f), MeshBuilder::Placement({0, 10, -2}));
//     MeshRef model = Share(car.Build("Car_X4"));
//
// Every primitive is centred on the origin; its bounds are exactly its size (for round ones when
// `sides` is a multiple of 4 and `rings` even). Flat faces get their own vertices and face
// normals; curved surfaces get smooth normals (FlatShaded gives a faceted look). Windings and uv
// follow Mesh.h; a texture on a box face reads upright seen from outside.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    // A box of the given size. bevel rounds its edges and corners with that radius (clamped to
    // half the smallest side), in bevelSteps segments per eighth of a turn: 1 is a chamfer-like
    // bevel, 2 or 3 look round.
    static Mesh Box(const Vec3& size, float bevel = 0.f, int bevelSteps = 2);
    // A flat rectangle in the x–z plane facing +y, split into columns × rows quads; uv u runs
    // along +x and v along +z, so a texture reads upright from the play camera.
    static Mesh Plane(const Vec2& size, int columns = 1, int rows = 1);
    // Upright along y, with caps.
    static Mesh Cylinder(float radius, float height, int sides = 12);
    // Base at -height/2, tip at +height/2.
    static Mesh Cone(float radius, float height, int sides = 12);
    static Mesh Sphere(float radius, int sides = 12, int rings = 6);
    // Every triangle gets its own corners and its face normal.
    static Mesh FlatShaded(const Mesh& mesh);

    static Mat4 Placement(const Vec3& position, const Quat& rotation = math::Identity(), const Vec3& scale = Vec3{1.f});

    // Appends a part (all its sub-meshes, or only `partSubMesh`) to the current sub-mesh,
    // moved by `placement`. A mirroring placement keeps the faces facing outwards. With a
    // colour the part's vertices take it; otherwise they keep their own (white if none).
    MeshBuilder& Add(const Mesh& part, const Mat4& placement = Mat4{1.f}, std::optional<Vec4> color = std::nullopt,
                     int partSubMesh = -1);
    // Later parts go to sub-mesh `index` (created, with any before it, as needed).
    MeshBuilder& SetSubMesh(int index);
    MeshBuilder& NextSubMesh() { return SetSubMesh(static_cast<int>(groups_.size())); }
    int currentSubMesh() const { return current_; }

    bool empty() const { return positions_.empty(); }
    std::size_t vertexCount() const { return positions_.size(); }
    // The mesh so far, bounds computed; colours are kept only if some part had or was given one.
    Mesh Build(std::string name) const;

private:
    std::vector<Vec3> positions_, normals_;
    std::vector<Vec2> uvs_;
    std::vector<Vec4> colors_;
    bool anyColor_ = false;
    std::vector<std::vector<std::uint32_t>> groups_{1};
    int current_ = 0;
};

}  // namespace engine
