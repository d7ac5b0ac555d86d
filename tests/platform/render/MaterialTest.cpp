// Materials are shared by reference; copies are independent, as each car's own material must be.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Checks who sees a change to a material. The plain tests work on Material alone: they copy one,
// change either side and read the other, then read values that were not set. The fixture tests
// hang materials on renderers, where asking for the own material swaps the shared handle in the
// slot for a copy, and also follow a renderer's world bounds as its object is placed. Textures are
// compared by pointer where identity matters and by name where it does not.
TextureRef Picture(const std::string& name) { return std::make_shared<const Texture>(Texture::Solid(name, Vec4{1.f})); }

TEST(Material, CopiesAreIndependentBothWays)
{
    const MaterialRef theme = Material::Create(Material::kLit, "CarTheme");
    theme->SetMainTexture(Picture("red"));
    theme->SetColor({0.9f, 0.9f, 0.9f, 1.f});
    theme->SetFloat("_Smoothness", 0.3f);
    theme->SetTextureScale(Material::kBaseMap, {2.f, 1.f});

    const MaterialRef car = theme->Copy();
    ASSERT_NE(car, theme);
    EXPECT_EQ(car->name(), "CarTheme");
    EXPECT_EQ(car->shader(), "Lit");
    EXPECT_EQ(car->GetTexture("_BaseMap"), theme->mainTexture()) << "a copy starts with the same values";
    EXPECT_EQ(car->GetTextureScale("_BaseMap"), Vec2(2.f, 1.f));
    EXPECT_EQ(car->GetFloat("_Smoothness"), 0.3f);

    const TextureRef blue = Picture("blue");
    car->SetTexture("_BaseMap", blue);
    car->SetColor({1.f, 0.f, 0.f, 1.f});
    car->SetFloat("_Smoothness", 0.8f);
    car->SetTextureScale("_BaseMap", {1.f, 1.f});
    car->SetTexture("_EmissionMap", blue);
    car->SetShader(Material::kUnlit);
    car->blendMode = BlendMode::Transparent;
    EXPECT_EQ(theme->mainTexture()->name(), "red");
    EXPECT_EQ(theme->color(), Vec4(0.9f, 0.9f, 0.9f, 1.f));
    EXPECT_EQ(theme->GetFloat("_Smoothness"), 0.3f);
    EXPECT_EQ(theme->GetTextureScale("_BaseMap"), Vec2(2.f, 1.f));
    EXPECT_FALSE(theme->HasTexture("_EmissionMap"));
    EXPECT_EQ(theme->shader(), "Lit");
    EXPECT_EQ(theme->blendMode, BlendMode::Opaque);

    // The other direction: the theme changes after the copy was made, and the car must keep the
    // blue picture it was given.
    theme->SetMainTexture(Picture("green"));
    EXPECT_EQ(car->mainTexture(), blue);
}

TEST(Material, UnsetPropertiesHaveTheirDefaults)
{
    Material m;
    EXPECT_EQ(m.shader(), "Lit");
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.color(), Vec4(1.f));
    // The second argument is what comes back when the property was not set.
    EXPECT_EQ(m.GetFloat("_Cutoff", 0.5f), 0.5f);
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), Vec2(1.f));
    EXPECT_EQ(m.renderQueue(), 2000);
    // Until a queue is set, it follows the blend mode: 2000 for opaque, 3000 for transparent. The
    // 2450 set below then wins although the mode is still Transparent.
    m.blendMode = BlendMode::Transparent;
    EXPECT_EQ(m.renderQueue(), 3000);
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);
}

using MeshRendererTest = testing_support::EngineTest;

TEST_F(MeshRendererTest, OwnMaterialIsCopiedOnFirstUseAndSharedOnesStayShared)
{
    const MaterialRef road = Material::Create(Material::kLit, "RoadMaterial");
    auto& a = GameObject::Create("a").AddComponent<MeshRenderer>(road);
    auto& b = GameObject::Create("b").AddComponent<MeshRenderer>(road);

    road->SetMainTexture(Picture("road-texture2"));
    EXPECT_EQ(b.sharedMaterial()->mainTexture()->name(), "road-texture2") << "shared: one change shows everywhere";

    // Asking for the own material puts the copy into the renderer's slot, so sharedMaterial()
    // returns that copy from here on, while b still holds road.
    const MaterialRef own = a.material();
    EXPECT_NE(own, road);
    EXPECT_EQ(a.material(), own) << "copied once";
    EXPECT_EQ(a.sharedMaterial(), own);
    own->SetColor({0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(road->color(), Vec4(1.f));
    EXPECT_EQ(b.sharedMaterial(), road);

    a.SetSharedMaterial(road);
    EXPECT_NE(a.material(), road) << "a newly given shared material is copied again on use";

    auto& multi = GameObject::Create("multi").AddComponent<MeshRenderer>();
    EXPECT_EQ(multi.material(), nullptr);
    // The same material twice shows that copies are made per slot, not per distinct material. The
    // null slot stays null and keeps its place, so slot indices still match sub-meshes.
    multi.SetSharedMaterials({road, nullptr, road});
    const auto& mine = multi.materials();
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_NE(mine[0], road);
    EXPECT_EQ(mine[1], nullptr);
    EXPECT_NE(mine[2], mine[0]) << "each slot its own copy";
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheObject)
{
    auto& object = GameObject::Create("lamp");
    auto& renderer = object.AddComponent<MeshRenderer>();
    EXPECT_TRUE(renderer.worldBounds().empty()) << "no mesh yet";
    Mesh box;
    box.positions = {{-1, 0, -1}, {1, 2, 1}};
    box.RecalculateBounds();
    // The filter arrives after the renderer was already asked for its bounds, so an earlier empty
    // answer must not stick.
    object.AddComponent<MeshFilter>(Share(box));
    object.transform().SetPosition({10, -4, 20});
    object.transform().SetLocalScale({2, 3, 2});
    // Scaled, the box spans ±2 in x and z and 0 to 6 in y. The quarter turn swaps x and z, which
    // are equal here, and the position then gives x 8 to 12, y -4 to 2 and z 18 to 22.
    object.transform().SetEulerAngles({0, 90, 0});
    const BoundingBox bounds = renderer.worldBounds();
    EXPECT_TRUE(math::Approximately(bounds.min, Vec3{8, -4, 18}, 1e-4f));
    EXPECT_TRUE(math::Approximately(bounds.max, Vec3{12, 2, 22}, 1e-4f));
}

}  // namespace
