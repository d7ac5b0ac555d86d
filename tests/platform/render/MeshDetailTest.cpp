// Coarser copies of meshes: far fewer triangles where the detail is small, the shape, the
// shading of the faces and the parts' colours kept.
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshDetail.h"

using namespace engine;

namespace {

// Each triangle's corners carry normals that face about the way it does: flat faces are shaded
// flat; on round parts a corner leans over by the curve it stands for.
void ExpectShadedAsFaces(const Mesh& mesh)
{
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                   c = mesh.positions[mesh.indices[t + 2]];
        const Vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (std::size_t k = 0; k < 3; ++k) ASSERT_GE(glm::dot(mesh.normals[mesh.indices[t + k]], face), 0.79f) << t;
    }
}

TEST(MeshDetail, RoundPartsLoseTheirFineDetailAndKeepTheirShape)
{
    struct Case {
        const char* what;
        Mesh mesh;
        float mostKept;  // of the triangles
    };
    const Vec4 red{1, 0, 0, 1}, grey{0.2f, 0.2f, 0.2f, 1};
    MeshBuilder car;
    car.Add(MeshBuilder::Box({18, 6, 40}, 0.6f), MeshBuilder::Placement({0, 5, 0}), red);
    car.Add(MeshBuilder::Cylinder(3.5f, 2.6f, 10), MeshBuilder::Placement({9, 3.5f, 12}, math::Euler(0, 0, 90)), grey);
    const std::vector<Case> cases = {
        {"bevelled box", MeshBuilder::Box({18, 6, 40}, 0.6f), 0.25f},
        {"box and wheel", car.Build("Car"), 0.35f},
        {"sphere", MeshBuilder::Sphere(5.f, 24, 12), 0.4f},
    };
    constexpr float kError = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto coarse = SimplifiedMesh(c.mesh, kError);
        ASSERT_TRUE(coarse);
        EXPECT_EQ(coarse->Problem(), "");
        EXPECT_GT(coarse->triangleCount(), 0u);
        EXPECT_LE(float(coarse->triangleCount()), float(c.mesh.triangleCount()) * c.mostKept);
        EXPECT_EQ(coarse->subMeshCount(), c.mesh.subMeshCount());
        BoundingBox used;
        for (const Vec3& p : coarse->positions) used.Encapsulate(p);
        EXPECT_LE(glm::length(used.min - c.mesh.bounds.min), 2.f * kError);
        EXPECT_LE(glm::length(used.max - c.mesh.bounds.max), 2.f * kError);
        ExpectShadedAsFaces(*coarse);
        // Every colour it shows was one of the original's.
        for (const Vec4& colour : coarse->colors)
            EXPECT_TRUE(std::find(c.mesh.colors.begin(), c.mesh.colors.end(), colour) != c.mesh.colors.end());
    }
}

TEST(MeshDetail, NothingToGainGivesNone)
{
    EXPECT_FALSE(SimplifiedMesh(MeshBuilder::Box({4, 4, 4}), 1.f)) << "too few triangles";
    EXPECT_FALSE(SimplifiedMesh(MeshBuilder::Sphere(5.f, 24, 12), 0.f)) << "no error allowed";
    EXPECT_FALSE(SimplifiedMesh(Mesh{}, 1.f));
}

TEST(MeshDetail, EachSubMeshKeepsItsOwnTriangles)
{
    MeshBuilder b;
    b.Add(MeshBuilder::Box({18, 6, 40}, 0.6f), Mat4{1.f}, Vec4{1, 0, 0, 1});
    b.NextSubMesh();
    b.Add(MeshBuilder::Box({16, 4, 14}, 0.8f), MeshBuilder::Placement({0, 5, 0}), Vec4{0, 0, 1, 1});
    const Mesh mesh = b.Build("Two");
    const auto coarse = SimplifiedMesh(mesh, 0.5f);
    ASSERT_TRUE(coarse);
    ASSERT_EQ(coarse->subMeshCount(), 2);
    for (int s = 0; s < 2; ++s) {
        const SubMesh range = coarse->subMesh(s);
        EXPECT_GT(range.indexCount, 0u);
        // The second part's triangles are all blue, the first's red.
        for (std::uint32_t i = range.indexStart; i < range.indexStart + range.indexCount; ++i)
            EXPECT_EQ(coarse->colors[coarse->indices[i]], s == 0 ? Vec4(1, 0, 0, 1) : Vec4(0, 0, 1, 1));
    }
}

}  // namespace
