// Few draw calls for a full board: cars that share a mesh draw as one instanced call with their
// own colours, static scenery merges by material and is merged again only when it changes, and
// what the camera cannot see is not drawn.
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticObject.h"
#include "platform/scene/GameObject.h"
#include "tests/platform/gl/GlTestScene.h"

namespace gl_test {
namespace {

constexpr Vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// Scene viewed by the top camera with shadows off, so the frame's draw counts come from the mesh
// pass alone.
class Batching : public GlTest {
protected:
    void SetUp() override
    {
        // Must come before GlTest::SetUp, which hands the settings to the renderer it creates; a
        // later change would not be part of that call.
        settings.shadows = false;
        GlTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop itself
        // as well; there is no renderer at that point.
        if (IsSkipped()) return;
        TopCamera();
    }
    // Holds the counts of the latest drawn frame only, so call Frame() first and read the numbers
    // before drawing another.
    const gl::FrameStats& Stats() const { return renderer->lastFrame(); }
};

TEST_F(Batching, CarsSharingAMeshDrawInOneCallEachInItsOwnColour)
{
    auto body = Share(MeshBuilder::Box({6, 4, 6}));
    auto theme = Solid(kRed);
    // Per-car copies of the theme's material, as the car spawner makes them.
    for (int i = 0; i < 12; ++i) {
        // Each car needs a copy of its own: SetColor on the shared theme would recolour every car
        // that uses it.
        auto own = theme->Copy();
        own->SetColor(i % 2 ? kBlue : kRed);
        // Cars stand 8 units apart and are 6 wide, which leaves a gap of 2, so the pixel at a
        // car's centre shows that car alone.
        Show("Car " + std::to_string(i), body, own, {-40.f + 8.f * float(i), 0, 0});
    }
    const Image frame = Frame();
    EXPECT_EQ(Stats().meshDraws, 1);
    EXPECT_EQ(Stats().instances, 12);
    // With shadows off and no interface in the scene, the one instanced call is the whole frame.
    EXPECT_EQ(Stats().drawCalls, 1);
    for (int i = 0; i < 12; ++i) {
        const Rgb c = AtWorld(frame, -40.f + 8.f * float(i), 0);
        EXPECT_EQ(c.r, i % 2 ? 0 : 255) << "car " << i << ": " << c;
        EXPECT_EQ(c.b, i % 2 ? 255 : 0) << "car " << i << ": " << c;
    }
}

TEST_F(Batching, DifferentTexturesOrMeshesDrawApart)
{
    auto box = Share(MeshBuilder::Box({6, 4, 6}));
    // Built from the same numbers as the first box but a separate mesh object: sharing goes by the
    // object, not by equal geometry.
    auto other = Share(MeshBuilder::Box({6, 4, 6}));
    auto textured = Solid(kRed);
    // The tint is red (1, 0, 0) and the texture green (0, 1, 0), so their product is black. A
    // green reading of 255 would mean the tint was ignored.
    textured->SetMainTexture(std::make_shared<const Texture>(Texture::Solid("green", kGreen, 2, 2)));
    Show("A", box, Solid(kRed), {-20, 0, 0});
    Show("B", box, Solid(kBlue), {-10, 0, 0});
    Show("C", box, textured, {0, 0, 0});
    Show("D", other, Solid(kRed), {10, 0, 0});
    const Image frame = Frame();
    EXPECT_EQ(Stats().meshDraws, 3) << "A and B share one call; C has its own texture, D its own mesh";
    EXPECT_EQ(AtWorld(frame, 0, 0).g, 0) << "red tint times a green texture";
}

// Adds a row of static pieces in two looks, road without a texture and kerb with one, so the tests
// can expect one batch for each look.
class StaticScenery : public Batching {
protected:
    // Thirty pieces of road and kerb: plain grey road, and kerb with a picture of its own.
    void SetUp() override
    {
        Batching::SetUp();
        if (IsSkipped()) return;
        auto slab = Share(MeshBuilder::Box({4, 1, 4}));
        road = Solid(kGrey);
        kerb = Solid(kGreen);
        kerb->SetMainTexture(std::make_shared<const Texture>(Texture::Solid("white", Vec4{1.f}, 2, 2)));
        for (int i = 0; i < 30; ++i) {
            // Every third piece, from piece 0 on, is kerb: 10 kerbs and 20 roads. Centres are 3
            // units apart and slabs 4 wide, so neighbours overlap at their rims but never reach
            // each other's centre, where the tests sample.
            auto& piece = Show("Piece " + std::to_string(i), slab, i % 3 ? road : kerb, {-45.f + 3.f * float(i), 0, -30});
            StaticObject::Mark(piece);
            pieces.push_back(&piece);
        }
    }
    MaterialRef road, kerb;
    // Plain pointers into the scene, indexed by piece number; an entry must not be used after its
    // object is destroyed.
    std::vector<GameObject*> pieces;
};

TEST_F(StaticScenery, MergesByLookAndKeepsEachPiecesColour)
{
    // Three shades of road that differ only in colour still make one batch.
    road->SetColor(kGrey);
    // Visits 0, 5, 10, 15, 20 and 25. Pieces 0 and 15 are kerb and stay as they are, so 5, 10, 20
    // and 25 turn yellow.
    for (int i = 0; i < 30; i += 5) {
        auto shade = road->Copy();
        shade->SetColor(Vec4{1.f, 1.f, 0.f, 1.f});
        if (i % 3) pieces[static_cast<std::size_t>(i)]->GetComponent<MeshRenderer>()->SetSharedMaterial(shade);
    }
    const Image frame = Frame();
    EXPECT_EQ(Stats().meshDraws, 2);
    EXPECT_EQ(Stats().staticBatches, 2);
    // Both batches are built for the first time in this frame, which counts as a rebuild of each.
    EXPECT_EQ(Stats().staticRebuilds, 2);
    EXPECT_EQ(AtWorld(frame, -45, -30).g, 255) << "piece 0 is kerb";
    // Half grey is 0.5 * 255 = 127.5, read back as 128.
    EXPECT_EQ(AtWorld(frame, -42, -30).r, 128) << "piece 1 is grey road";
    EXPECT_EQ(AtWorld(frame, -30, -30).g, 255) << "piece 5 is yellow road";
    EXPECT_EQ(AtWorld(frame, -30, -30).b, 0) << "piece 5 is yellow road";
}

TEST_F(StaticScenery, IsMergedAgainOnlyWhenWhatItHoldsChanges)
{
    // The first frame builds the batches and the second finds them unchanged; the counts belong to
    // the second alone.
    Frame();
    Frame();
    EXPECT_EQ(Stats().staticRebuilds, 0) << "an unchanged scene reuses its batches";

    pieces[1]->transform().SetPosition({0, 0, 30});
    const Image moved = Frame();
    EXPECT_EQ(Stats().staticRebuilds, 1) << "only the road batch holds the moved piece";
    EXPECT_EQ(AtWorld(moved, 0, 30).r, 128);
    // Piece 1 left a gap from -43 to -41 between pieces 0 and 2, so the black background shows at
    // -42.
    EXPECT_EQ(AtWorld(moved, -42, -30).Brightness(), 0);

    Destroy(pieces[0]);
    const Image removed = Frame();
    EXPECT_EQ(Stats().staticRebuilds, 1);
    EXPECT_EQ(AtWorld(removed, -45, -30).Brightness(), 0);

    // Changes the material all kerb pieces share. Piece 3, at -45 + 9 = -36, is one of them, and
    // its white texture lets the blue through.
    kerb->SetColor(kBlue);
    const Image recoloured = Frame();
    EXPECT_EQ(Stats().staticRebuilds, 1) << "a colour baked into the batch is a change too";
    EXPECT_EQ(AtWorld(recoloured, -36, -30).b, 255);
}

TEST_F(Batching, WhatTheCameraCannotSeeIsNotDrawn)
{
    auto box = Share(MeshBuilder::Box({6, 4, 6}));
    Show("Seen", box, Solid(kRed), {0, 0, 0});
    // The camera sees 50 units to either side of the centre, so x = 300 is far outside.
    Show("Off to the side", box, Solid(kBlue), {300, 0, 0});
    // The camera hangs at height 100 and looks down, so an object at 400 is above it.
    Show("Behind the camera", box, Solid(kGreen), {0, 400, 0});
    Frame();
    EXPECT_EQ(Stats().culled, 2);
    EXPECT_EQ(Stats().meshDraws, 1);
}

// A board as the game lays one out: forty cars of three lengths in six colours (body and
// glass sub-meshes), a hundred pieces of static road and walls, pedestrians, with shadows.
using DrawBudget = GlTest;

// Built on GlTest directly, because the Batching fixture switches shadows off and this count must
// include them.
TEST_F(DrawBudget, AFullBoardStaysWithinAHundredDrawCalls)
{
    TopCamera();
    auto& sun = GameObject::Create("Sun").AddComponent<Light>();
    sun.transform().SetRotation(math::Euler(50, 140, 0));
    sun.castShadows = true;
    MeshRef cars[3];
    // Three bodies, 3, 4 and 5 units long, each with a glass box as its second sub-mesh.
    for (int k = 0; k < 3; ++k) {
        MeshBuilder b;
        b.Add(MeshBuilder::Box({2, 1, 3.f + float(k)}, 0.3f));
        b.NextSubMesh();
        b.Add(MeshBuilder::Box({1.6f, 0.8f, 1.5f}), MeshBuilder::Placement({0, 1, 0}));
        cars[k] = Share(b.Build("car"));
    }
    auto theme = Solid(kRed, Material::kLit);
    auto glass = Solid(kGrey, Material::kLit);
    for (int i = 0; i < 40; ++i) {
        auto own = theme->Copy();
        own->SetColor(Vec4{float(i % 6) / 6.f, 0.5f, 1.f - float(i % 6) / 6.f, 1.f});
        auto& car = Show("Car", cars[i % 3], own, {-40.f + float(i % 8) * 10.f, 0, -40.f + float(i / 8) * 10.f});
        // Materials follow sub-mesh order: the car's own colour for the body, the shared glass for
        // the second part.
        car.GetComponent<MeshRenderer>()->SetSharedMaterials({own, glass});
    }
    auto slab = Share(MeshBuilder::Box({4, 1, 4}));
    // Four materials that differ only in colour, so all hundred pieces can merge into one batch.
    MaterialRef scenery[4] = {Solid(kGrey, Material::kLit), Solid(kGreen, Material::kLit), Solid(kBlue, Material::kLit),
                              Solid(kRed, Material::kLit)};
    for (int i = 0; i < 100; ++i)
        StaticObject::Mark(
            Show("Scenery", slab, scenery[i % 4], {-48.f + float(i % 25) * 4.f, -1, -48.f + float(i / 25) * 30.f}));
    auto person = Share(MeshBuilder::Cylinder(0.5f, 2.f));
    for (int i = 0; i < 3; ++i) Show("Person", person, Solid(kGreen, Material::kLit), {45, 0, float(i) * 5.f});

    Frame();
    const gl::FrameStats& stats = renderer->lastFrame();
    EXPECT_LE(stats.drawCalls, 100);
    // Three meshes of two sub-meshes give 6, the scenery 1 and the people 1, so 8 in all.
    EXPECT_EQ(stats.meshDraws, 3 * 2 + 1 + 1) << "cars by mesh and sub-mesh, all scenery, people";
    EXPECT_EQ(stats.shadowDraws, stats.meshDraws);
}

}  // namespace
}  // namespace gl_test
