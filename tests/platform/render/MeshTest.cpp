// Primitives and assembly: windings, normals, bounds and uv that the renderer can trust.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/MeshBuilder.h"

using namespace engine;

namespace {

// Builds primitives and assembled meshes and measures them against plain geometry. SignedVolume
// and FaceNormal work from positions and indices alone, so they judge the winding independently of
// the stored normals; ExpectWindingAgreesWithNormals then holds the two against each other. The
// primitive tests compare size, volume, normals and uv with values worked out by hand. The
// assembly tests pass such primitives through MeshBuilder with placements, colours and sub-meshes,
// and end with damaged meshes that must be refused.
constexpr float kPi = 3.14159265358979f;

// Volume enclosed by a closed mesh; positive when every triangle faces outwards.
float SignedVolume(const Mesh& mesh)
{
    // Adds up signed tetrahedra between the origin and the triangles. In the 2 x 3 x 4 box the two
    // x faces give 2 * (12 * 1 / 3) = 8, and so do the y and z pairs, 24 in all. An inward
    // triangle subtracts its share. The mesh must be closed, or the result depends on where the
    // origin lies.
    double volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        volume += double(glm::dot(a, glm::cross(b, c))) / 6.0;
    }
    return float(volume);
}

Vec3 FaceNormal(const Mesh& mesh, std::size_t triangle)
{
    const Vec3 a = mesh.positions[mesh.indices[triangle * 3]], b = mesh.positions[mesh.indices[triangle * 3 + 1]],
               c = mesh.positions[mesh.indices[triangle * 3 + 2]];
    // A triangle without area has no direction: its zero cross product normalizes to NaN, which
    // fails the comparisons made with it.
    return glm::normalize(glm::cross(b - a, c - a));
}

// Every triangle faces the way its corners' normals point, and every normal is a unit vector.
void ExpectWindingAgreesWithNormals(const Mesh& mesh, float minimumDot = 0.f)
{
    // Lengths come first because the dot products below are cosines only for unit vectors. The
    // default minimum of 0 accepts anything under 90°; 0.5 means under 60°.
    for (const Vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f) << mesh.name;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const Vec3 face = FaceNormal(mesh, t);
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[t * 3 + std::size_t(k)]]), minimumDot)
                << mesh.name << " triangle " << t;
    }
}

struct ClosedShape {
    std::string name;
    // A function rather than a finished mesh, so the shape is built inside the loop, where a
    // failure already carries its name.
    std::function<Mesh()> make;
    Vec3 size;
    float volume;
    float volumeTolerance;  // relative
};

TEST(MeshPrimitives, ClosedShapesFaceOutwardsWithTheirSizeAndVolume)
{
    // The rounded box as an inner 1 x 2 x 3 core grown by 0.5: core 6, slabs on its faces 11,
    // quarter cylinders along its edges about 4.71, and the corner pieces, which make up one ball,
    // about 0.52. That is about 22.24 in all. Flat facets cut inside the true curve, hence the
    // wider tolerance for the version with a single step.
    const float roundBox = 1 * 2 * 3 + 2 * 0.5f * (1 * 2 + 2 * 3 + 3 * 1) + kPi * 0.25f * (1 + 2 + 3) + 4.f / 3.f * kPi * 0.125f;
    const ClosedShape shapes[] = {
        {"box",
         [] {
             return MeshBuilder::Box({2, 3, 4});
         },
         {2, 3, 4},
         24.f,
         1e-5f},
        {"rounded box",
         [] {
             return MeshBuilder::Box({2, 3, 4}, 0.5f, 3);
         },
         {2, 3, 4},
         roundBox,
         0.015f},
        {"chamfered box",
         [] {
             return MeshBuilder::Box({2, 3, 4}, 0.5f, 1);
         },
         {2, 3, 4},
         roundBox,
         0.06f},
        {"bevel clamped to a ball",
         [] {
             // A bevel of 5 is more than half the side, so it is limited to 1. No flat face is
             // left, and the result is a ball of radius 1 with a volume of about 4.19.
             return MeshBuilder::Box({2, 2, 2}, 5.f, 4);
         },
         {2, 2, 2},
         4.f / 3.f * kPi,
         0.02f},
        // A 12-sided prism: area (12 / 2) sin(30°) r² = 3.
        {"cylinder", [] { return MeshBuilder::Cylinder(1.f, 2.f, 12); }, {2, 2, 2}, 6.f, 1e-4f},
        {"cone", [] { return MeshBuilder::Cone(1.f, 3.f, 12); }, {2, 3, 2}, 3.f, 1e-4f},
        {"sphere", [] { return MeshBuilder::Sphere(1.f, 16, 8); }, {2, 2, 2}, 4.f / 3.f * kPi * 0.95f, 0.05f},
        {"faceted sphere",
         [] { return MeshBuilder::FlatShaded(MeshBuilder::Sphere(1.f, 16, 8)); },
         {2, 2, 2},
         4.f / 3.f * kPi * 0.95f,
         0.05f},
    };
    for (const ClosedShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const Mesh mesh = shape.make();
        EXPECT_EQ(mesh.Problem(), "");
        // Shapes are centred by their bounds, not by their mass: the cone of height 3 reaches from
        // y = -1.5 to 1.5.
        EXPECT_TRUE(math::Approximately(mesh.bounds.center(), Vec3{0.f}, 1e-5f));
        EXPECT_TRUE(math::Approximately(mesh.bounds.size(), shape.size, 1e-5f))
            << mesh.bounds.size().x << " " << mesh.bounds.size().y << " " << mesh.bounds.size().z;
        EXPECT_NEAR(SignedVolume(mesh), shape.volume, shape.volume * shape.volumeTolerance);
        ExpectWindingAgreesWithNormals(mesh);
        // All of them are convex around the origin, so every normal points away from it.
        for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
            // A vertex at the origin has no direction to compare with, so it is passed over.
            if (glm::length(mesh.positions[v]) > 1e-4f) {
                ASSERT_GT(glm::dot(mesh.normals[v], mesh.positions[v]), 0.f) << v;
            }
        }
    }
}

TEST(MeshPrimitives, BoxFacesAreFlatWithAxisNormalsAndUprightUv)
{
    const Mesh box = MeshBuilder::Box({2, 4, 6});
    // Four corners for each of the six faces. Neighbouring faces cannot share vertices, since each
    // needs its own normal.
    EXPECT_EQ(box.vertexCount(), 24u);
    EXPECT_EQ(box.triangleCount(), 12u);
    for (std::size_t t = 0; t < box.triangleCount(); ++t) {
        const Vec3 face = FaceNormal(box, t);
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(math::Approximately(box.normals[box.indices[t * 3 + std::size_t(k)]], face));
    }
    // A texture reads upright seen from outside: on the top face (seen from above, +z up the
    // screen) and on the front face (seen from -z), uv (1, 1) is at the top-right corner.
    auto uvAt = [&](const Vec3& normal, const Vec3& corner) {
        // Three vertices sit at every box corner, one per adjoining face, so position alone does
        // not pick one out; the normal tells which face is meant.
        for (std::size_t v = 0; v < box.vertexCount(); ++v)
            if (math::Approximately(box.normals[v], normal) && math::Approximately(box.positions[v], corner)) return box.uvs[v];
        ADD_FAILURE() << "no such corner";
        return Vec2{-1.f};
    };
    EXPECT_EQ(uvAt({0, 1, 0}, {1, 2, 3}), Vec2(1, 1));
    EXPECT_EQ(uvAt({0, 1, 0}, {-1, 2, -3}), Vec2(0, 0));
    EXPECT_EQ(uvAt({0, 0, -1}, {1, 2, -3}), Vec2(1, 1));
    EXPECT_EQ(uvAt({0, 0, -1}, {-1, -2, -3}), Vec2(0, 0));
    EXPECT_EQ(uvAt({1, 0, 0}, {1, 2, 3}), Vec2(1, 1));  // seen from +x, +z is to the right
}

TEST(MeshPrimitives, RoundedBoxKeepsFlatFacesAndTurnsSmoothlyAtTheEdges)
{
    const Mesh box = MeshBuilder::Box({4, 2, 6}, 0.5f, 2);
    ExpectWindingAgreesWithNormals(box, 0.5f);  // neighbouring normals differ by at most 22.5°
    int flatTop = 0;
    for (std::size_t v = 0; v < box.vertexCount(); ++v) {
        const Vec3& p = box.positions[v];
        // The top lies at y = 1, half the height. Its flat part ends one radius short of the
        // sides, at 2 - 0.5 = 1.5 in x and 3 - 0.5 = 2.5 in z.
        if (std::abs(p.y - 1.f) < 1e-5f) {
            ++flatTop;
            EXPECT_TRUE(math::Approximately(box.normals[v], Vec3{0, 1, 0})) << v;
            EXPECT_LE(std::abs(p.x), 1.5f + 1e-5f);
            EXPECT_LE(std::abs(p.z), 2.5f + 1e-5f);
        }
        // Every vertex lies on the rounded surface: half a unit out from the inner box.
        const Vec3 core = glm::clamp(p, -Vec3{1.5f, 0.5f, 2.5f}, Vec3{1.5f, 0.5f, 2.5f});
        EXPECT_NEAR(glm::length(p - core), 0.5f, 1e-4f) << v;
    }
    EXPECT_EQ(flatTop, 4) << "the top's flat middle is one quad";
}

TEST(MeshPrimitives, PlaneLiesInTheGroundFacingUp)
{
    const Mesh plane = MeshBuilder::Plane({10, 20}, 2, 4);
    EXPECT_EQ(plane.Problem(), "");
    // 2 x 4 cells with two triangles each.
    EXPECT_EQ(plane.triangleCount(), 16u);
    EXPECT_TRUE(math::Approximately(plane.bounds.min, Vec3{-5, 0, -10}));
    EXPECT_TRUE(math::Approximately(plane.bounds.max, Vec3{5, 0, 10}));
    for (std::size_t t = 0; t < plane.triangleCount(); ++t) EXPECT_TRUE(math::Approximately(FaceNormal(plane, t), Vec3{0, 1, 0}));
    for (std::size_t v = 0; v < plane.vertexCount(); ++v) {
        EXPECT_EQ(plane.normals[v], Vec3(0, 1, 0));
        // The uv runs with the world axes: x = -5 gives 0 and x = 5 gives 1, and likewise from z =
        // -10 to 10.
        EXPECT_NEAR(plane.uvs[v].x, plane.positions[v].x / 10.f + 0.5f, 1e-6f);
        EXPECT_NEAR(plane.uvs[v].y, plane.positions[v].z / 20.f + 0.5f, 1e-6f);
    }
}

TEST(MeshPrimitives, RecalculatedNormalsMatchTheWinding)
{
    Mesh box = MeshBuilder::Box({1, 2, 3});
    // A copy, because recalculating overwrites the normals. They can match only because a sharp
    // box shares no vertices between faces; shared ones would be averaged.
    const auto built = box.normals;
    box.RecalculateNormals();
    for (std::size_t v = 0; v < box.vertexCount(); ++v) EXPECT_TRUE(math::Approximately(box.normals[v], built[v])) << v;
}

TEST(MeshAssembly, PartsAreMovedWithTheirNormalsAndStayOutwardUnderMirrors)
{
    const Mesh box = MeshBuilder::Box({2, 2, 2});
    const struct {
        const char* name;
        Mat4 placement;
        // The box's 8 times the scale factors, with the sign dropped: 1 * 5 * 0.5 gives 20, one
        // mirror leaves 8, and -2 * -1 gives 16. Without the corner swap a single mirror would
        // turn the faces inwards and make the volume negative.
        float volume;
    } cases[] = {
        {"moved and turned", MeshBuilder::Placement({10, 0, -5}, math::Euler(0, 90, 0)), 8.f},
        {"stretched", MeshBuilder::Placement({0, 3, 0}, math::Euler(30, 0, 45), {1, 5, 0.5f}), 20.f},
        {"mirrored", MeshBuilder::Placement({-4, 0, 0}, math::Identity(), {-1, 1, 1}), 8.f},
        {"mirrored twice", MeshBuilder::Placement({0, 0, 0}, math::Euler(0, 0, 10), {-2, -1, 1}), 16.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder builder;
        builder.Add(box, c.placement);
        const Mesh mesh = builder.Build("part");
        ASSERT_EQ(mesh.Problem(), "");
        EXPECT_EQ(mesh.triangleCount(), box.triangleCount());
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
            if ((i % 3) != 0) continue;
            // Same triangles in the same order, every corner moved (mirrors swap the last two).
            const Vec3 first = Vec3(c.placement * Vec4(box.positions[box.indices[i]], 1.f));
            EXPECT_TRUE(math::Approximately(mesh.positions[mesh.indices[i]], first, 1e-4f)) << i;
        }
        // Volume and centre shift show the positions are placed and the faces still face out.
        const Vec3 moved = c.placement * Vec4(0, 0, 0, 1);
        Mesh centred = mesh;
        for (Vec3& p : centred.positions) p -= moved;
        EXPECT_NEAR(SignedVolume(centred), c.volume, 1e-3f);
        ExpectWindingAgreesWithNormals(mesh);
    }
}

TEST(MeshAssembly, ColoursAndSubMeshes)
{
    const Mesh box = MeshBuilder::Box({1, 1, 1});
    MeshBuilder plain;
    plain.Add(box).Add(box, MeshBuilder::Placement({2, 0, 0}));
    EXPECT_FALSE(plain.Build("plain").hasColors()) << "no part had a colour";

    const Vec4 red{1, 0, 0, 1};
    MeshBuilder car;
    car.Add(box, Mat4{1.f}, red);
    car.NextSubMesh().Add(box, MeshBuilder::Placement({0, 1, 0}));
    // Jumps over slot 2, which has to remain as an empty range. The cone's indices begin at 72,
    // after two boxes of 12 triangles, 36 indices each.
    car.SetSubMesh(3).Add(MeshBuilder::Cone(0.5f, 1.f, 8), MeshBuilder::Placement({0, 2, 0}));
    const Mesh mesh = car.Build("car");
    ASSERT_EQ(mesh.Problem(), "");
    ASSERT_EQ(mesh.subMeshCount(), 4);
    EXPECT_EQ(mesh.subMesh(0), (SubMesh{0, 36}));
    EXPECT_EQ(mesh.subMesh(1), (SubMesh{36, 36}));
    EXPECT_EQ(mesh.subMesh(2).indexCount, 0u) << "a skipped slot stays, so material indices line up";
    EXPECT_EQ(mesh.subMesh(3).indexStart, 72u);
    ASSERT_TRUE(mesh.hasColors());
    for (std::uint32_t i = 0; i < 36; ++i) EXPECT_EQ(mesh.colors[mesh.indices[i]], red);
    // Once one part has a colour the whole mesh needs them, so parts added without one are filled
    // with white.
    for (std::uint32_t i = 36; i < 72; ++i) EXPECT_EQ(mesh.colors[mesh.indices[i]], Vec4(1.f));
    EXPECT_TRUE(math::Approximately(mesh.bounds.max, Vec3{0.5f, 2.5f, 0.5f}));

    // Taking one sub-mesh of a part brings only the vertices it uses.
    MeshBuilder windows;
    windows.Add(mesh, Mat4{1.f}, std::nullopt, 1);
    // One box's 24 vertices; the first box and the cone are left behind. Sub-meshes run from 0 to
    // 3 here, so 4 is the first index to be refused.
    EXPECT_EQ(windows.Build("windows").vertexCount(), 24u);
    EXPECT_THROW(windows.Add(mesh, Mat4{1.f}, std::nullopt, 4), std::out_of_range);
}

TEST(MeshAssembly, BrokenPartsAreRefusedByName)
{
    Mesh broken = MeshBuilder::Box({1, 1, 1});
    broken.name = "wheel";
    // The box has vertices 0 to 23, so 99 points past the end.
    broken.indices[5] = 99;
    EXPECT_NE(broken.Problem().find("refers to vertex 99"), std::string::npos);
    MeshBuilder builder;
    try {
        builder.Add(broken);
        FAIL() << "accepted a broken part";
    } catch (const std::invalid_argument& e) {
        // The message has to name the mesh, so that whoever assembles many parts can tell which
        // one is broken.
        EXPECT_NE(std::string(e.what()).find("wheel"), std::string::npos);
    }
    EXPECT_TRUE(builder.empty()) << "nothing of it was added";

    Mesh uneven = MeshBuilder::Plane({1, 1});
    uneven.uvs.pop_back();
    EXPECT_NE(uneven.Problem().find("uv count"), std::string::npos);
    // Built afresh, so that the missing uv above cannot be what gets reported.
    uneven = MeshBuilder::Plane({1, 1});
    uneven.subMeshes = {{0, 9}};
    EXPECT_NE(uneven.Problem().find("sub-mesh 0"), std::string::npos);
}

}  // namespace
