// Static meshes merge by material and keep their place in the world.
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCombiner.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticObject.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Merges placed props and checks that the triangles end up under the right material and at the
// same place in the world. Prop builds the objects, a merge is run, and ExpectPlaced walks a
// part's indices beside a stretch of the combined ones. Combine gives world-space meshes, one per
// material, and leaves the sources to the caller; CombineChildren writes one mesh in the root's
// own space and then deals with the merged children. Comparisons therefore need the root's matrix
// in the second case, and must be made before the frame in which merged children go away.
class MeshCombinerTest : public testing_support::EngineTest {
protected:
    GameObject& Prop(const std::string& name, const MeshRef& mesh, std::vector<MaterialRef> materials, const Vec3& position,
                     const Vec3& euler = {}, Transform* parent = nullptr)
    {
        auto& object = GameObject::Create(name, parent);
        // Position and rotation are set in world space after the parent is attached, so a moved or
        // turned parent does not shift them. The parent's scale is still inherited.
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        object.AddComponent<MeshFilter>(mesh);
        object.AddComponent<MeshRenderer>().SetSharedMaterials(std::move(materials));
        return object;
    }

    // Each triangle of `part`, taken in order from `first` in the combined mesh, sits where the
    // part's object puts it (combined positions read through `combinedToWorld`).
    static void ExpectPlaced(const Mesh& combined, std::size_t first, const Mesh& part, const GameObject& object,
                             const Mat4& combinedToWorld = Mat4{1.f})
    {
        // Guards the reads below against running past the combined indices. A failed ASSERT leaves
        // this helper only; the calling test goes on.
        ASSERT_LE(first + part.indices.size(), combined.indices.size());
        for (std::size_t i = 0; i < part.indices.size(); ++i) {
            // Vertices are looked up through the indices on both sides, so the merge may number
            // its vertices as it likes, but the triangles and their corners must keep their order.
            const Vec3 expected = object.transform().TransformPoint(part.positions[part.indices[i]]);
            const Vec3 actual = Vec3(combinedToWorld * Vec4(combined.positions[combined.indices[first + i]], 1.f));
            ASSERT_TRUE(math::Approximately(actual, expected, 1e-3f)) << object.name() << " index " << i;
        }
    }

    const MaterialRef wall = Material::Create(Material::kLit, "Wall");
    const MaterialRef grass = Material::Create(Material::kLit, "Grass");
    const MeshRef block = Share(MeshBuilder::Box({10, 4, 2}, 0.5f, 1));
    const MeshRef tuft = Share(MeshBuilder::Cone(2, 3, 6));
};

TEST_F(MeshCombinerTest, MergesByMaterialInWorldSpace)
{
    auto& scenery = GameObject::Create("leftPart");
    scenery.transform().SetPosition({-90, 0, 290});
    // Wall A and the tuft come out twice as large through this parent while wall B keeps its size,
    // so the merge has to use whole world matrices and not just position and rotation.
    scenery.transform().SetLocalScale({2, 2, 2});
    auto& a = Prop("wall A", block, {wall}, {-120, -4, 300}, {0, 90, 0}, &scenery.transform());
    auto& b = Prop("tuft", tuft, {grass}, {-100, -4, 310}, {}, &scenery.transform());
    auto& c = Prop("wall B", block, {wall}, {-60, -4, 250}, {0, 30, 0});
    auto& hidden = Prop("hidden", block, {wall}, {0, 0, 0});
    hidden.SetActive(false);
    auto& off = Prop("off", tuft, {grass}, {0, 0, 0});
    off.GetComponent<MeshRenderer>()->SetEnabled(false);
    auto& bare = GameObject::Create("no renderer");

    // Three usable props and four entries to pass over: an inactive object, a disabled renderer,
    // an object with no renderer and a null pointer. Wall A comes first, which puts the wall
    // material ahead of grass.
    std::vector<GameObject*> objects{&a, &b, &c, &hidden, &off, &bare, nullptr};
    const auto combined = MeshCombiner::Combine(objects);
    ASSERT_EQ(combined.size(), 2u);
    EXPECT_EQ(combined[0].material, wall) << "in the order first met";
    EXPECT_EQ(combined[1].material, grass);
    const Mesh& walls = *combined[0].mesh;
    EXPECT_EQ(walls.Problem(), "");
    EXPECT_EQ(walls.triangleCount(), 2 * block->triangleCount()) << "the hidden wall is left out";
    ExpectPlaced(walls, 0, *block, a);
    // Wall B was given after wall A, so its triangles start right behind the block's worth of
    // indices that A filled.
    ExpectPlaced(walls, block->indices.size(), *block, c);
    ExpectPlaced(*combined[1].mesh, 0, *tuft, b);
    EXPECT_EQ(combined[1].mesh->triangleCount(), tuft->triangleCount()) << "the disabled renderer is left out";

    // Normals are turned with their objects: wall A's +z face now faces +x.
    bool turned = false;
    // Wall A's vertices lead the combined mesh, so the first block's worth of normals belongs to
    // it.
    for (std::size_t v = 0; v < block->vertexCount(); ++v)
        turned = turned || math::Approximately(walls.normals[v], Vec3{1, 0, 0}, 1e-4f);
    EXPECT_TRUE(turned);
    // The combined bounds hold exactly the placed vertices, so they lie within the renderers' boxes.
    BoundingBox both = a.GetComponent<MeshRenderer>()->worldBounds();
    both.Encapsulate(c.GetComponent<MeshRenderer>()->worldBounds());
    EXPECT_TRUE(both.Contains(walls.bounds.min, 1e-3f));
    EXPECT_TRUE(both.Contains(walls.bounds.max, 1e-3f));
    // Equality can be asked for here because a quarter turn keeps A's box tight. The block is 2
    // deep and doubled to 4, so it reaches from x = -122 to -118. Wall B, turned by 30°, may have
    // a looser box.
    EXPECT_NEAR(walls.bounds.min.x, a.GetComponent<MeshRenderer>()->worldBounds().min.x, 1e-3f) << "wall A is the western end";
}

TEST_F(MeshCombinerTest, SubMeshesGoToTheirOwnMaterials)
{
    MeshBuilder lamp;
    lamp.Add(MeshBuilder::Cylinder(0.5f, 8, 8), MeshBuilder::Placement({0, 4, 0}));
    lamp.NextSubMesh().Add(MeshBuilder::Sphere(1.f, 8, 4), MeshBuilder::Placement({0, 8.5f, 0}));
    lamp.NextSubMesh().Add(MeshBuilder::Box({1, 1, 1}));
    const MeshRef model = Share(lamp.Build("lamp"));
    const MaterialRef pole = Material::Create(Material::kLit, "Pole");
    const MaterialRef glow = Material::Create(Material::kUnlit, "Glow");

    auto& first = Prop("lamp 1", model, {pole, glow}, {10, -4, 10});  // the third sub-mesh has no material
    // The two materials trade slots, so grouping by slot number would fail. Pole takes the first
    // lamp's cylinder and the second's sphere, glow the first's sphere and the second's cylinder.
    // The box is dropped both times, once for a missing slot and once for a null one.
    auto& second = Prop("lamp 2", model, {glow, pole, nullptr}, {20, -4, 10});
    std::vector<GameObject*> objects{&first, &second};
    const auto combined = MeshCombiner::Combine(objects);
    ASSERT_EQ(combined.size(), 2u);
    const std::size_t poleTriangles = model->subMesh(0).indexCount / 3, glowTriangles = model->subMesh(1).indexCount / 3;
    EXPECT_EQ(combined[0].material, pole);
    EXPECT_EQ(combined[0].mesh->triangleCount(), poleTriangles + glowTriangles);
    EXPECT_EQ(combined[1].material, glow);
    EXPECT_EQ(combined[1].mesh->triangleCount(), glowTriangles + poleTriangles);
}

TEST_F(MeshCombinerTest, CombineChildrenReplacesThemWithOneStaticMultiMaterialMesh)
{
    auto& root = GameObject::Create("upperPart");
    root.transform().SetPosition({0, 0, 150});
    // A root that is both moved and turned makes a mesh left in world space fail the placement
    // checks below.
    root.transform().SetEulerAngles({0, 45, 0});
    auto& a = Prop("wall", block, {wall}, {-20, -4, 160}, {0, 0, 0}, &root.transform());
    auto& b = Prop("tuft", tuft, {grass}, {15, -4, 170}, {}, &root.transform());
    // A grandchild of the root: the merge goes down the whole tree, and this wall must be counted
    // and placed like a direct child.
    auto& c = Prop("wall on wall", block, {wall}, {-20, 0, 160}, {0, 90, 0}, &a.transform());
    auto& inactive = Prop("spare", tuft, {grass}, {0, 0, 0}, {}, &root.transform());
    inactive.SetActive(false);
    // These handles turn false once their objects are destroyed, which can be tested when the
    // plain references can no longer be used.
    Ref<GameObject> aRef(&a), bRef(&b), cRef(&c), inactiveRef(&inactive);

    EXPECT_EQ(MeshCombiner::CombineChildren(root), 3);
    const auto* filter = root.GetComponent<MeshFilter>();
    const auto* renderer = root.GetComponent<MeshRenderer>();
    ASSERT_TRUE(filter && filter->mesh() && renderer);
    const Mesh& mesh = *filter->mesh();
    EXPECT_EQ(mesh.Problem(), "");
    ASSERT_EQ(mesh.subMeshCount(), 2);
    ASSERT_EQ(renderer->sharedMaterials(), (std::vector<MaterialRef>{wall, grass}));
    EXPECT_EQ(mesh.subMesh(0).indexCount, 2 * block->indices.size());
    const Mat4& toWorld = root.transform().localToWorldMatrix();
    // a, b and c are still read here after the merge, so this has to stay ahead of the frame run
    // below, after which they are gone.
    ExpectPlaced(mesh, 0, *block, a, toWorld);
    ExpectPlaced(mesh, block->indices.size(), *block, c, toWorld);
    ExpectPlaced(mesh, mesh.subMesh(1).indexStart, *tuft, b, toWorld);
    EXPECT_TRUE(StaticObject::IsStatic(root));

    Frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    EXPECT_TRUE(inactiveRef) << "what was not merged stays";
    // The spare object is now the root itself. With nothing to merge the count is 0, and its own
    // filter must not be overwritten with an empty mesh.
    EXPECT_EQ(MeshCombiner::CombineChildren(inactive), 0);
    EXPECT_EQ(inactive.GetComponent<MeshFilter>()->mesh(), tuft) << "nothing to merge changes nothing";
}

TEST_F(MeshCombinerTest, MergedObjectsCanStayWithTheirRenderersOff)
{
    auto& root = GameObject::Create("lowerPart");
    auto& a = Prop("wall", block, {wall}, {0, -4, -150}, {}, &root.transform());
    auto& b = Prop("tuft", tuft, {grass}, {5, -4, -150}, {}, &root.transform());
    EXPECT_EQ(MeshCombiner::CombineChildren(root, MeshCombiner::MergedObjects::DisableRenderers), 2);
    Frames(1);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(a.GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(b.GetComponent<MeshRenderer>()->enabled());

    // A fresh root, since the children of the first one already have their renderers off and would
    // not count again.
    auto& other = GameObject::Create("rightPart");
    auto& d = Prop("wall", block, {wall}, {0, -4, 0}, {}, &other.transform());
    EXPECT_EQ(MeshCombiner::CombineChildren(other, MeshCombiner::MergedObjects::Deactivate), 1);
    EXPECT_FALSE(d.activeSelf());
    // Deactivate works on the object and leaves the renderer's own flag alone, so switching the
    // object back on is enough to show it again.
    EXPECT_TRUE(d.GetComponent<MeshRenderer>()->enabled());
}

}  // namespace
