// What a frame draws, in the order it draws it; sprites and lights as the renderer receives them.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticObject.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Sets up small scenes in front of one tilted camera and checks what RenderList::Collect gathers
// from them. Collect takes a snapshot: it reads materials, transforms, flags and lights at the
// time of the call, so the tests finish the scene first and collect afterwards. Mesh draws,
// sprites and lighting arrive as separate parts, the first two already in drawing order. Another
// test asks a sprite for its corners directly, before and after frames run, to pin down how its
// rotation is kept.
class RenderListTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // Google Test calls just the most derived SetUp, so the base has to be run by hand, and
        // before any object is created.
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        auto& object = GameObject::Create("PlayCamera");
        object.transform().SetPosition({0, 100, -60});
        // The camera looks down and towards +z, so among objects on the centre line at the same
        // height a larger z is farther away. The ordering tests rely on that.
        object.transform().SetEulerAngles({60, 0, 0});
        camera = &object.AddComponent<Camera>();
    }

    MeshRenderer& Prop(const std::string& name, std::vector<MaterialRef> materials, const Vec3& position)
    {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>(cube);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterials(std::move(materials));
        return renderer;
    }

    static std::vector<std::string> Names(const RenderList& list)
    {
        std::vector<std::string> names;
        for (const MeshDraw& draw : list.meshes) names.push_back(draw.material->name());
        return names;
    }

    Camera* camera = nullptr;
    const MeshRef cube = Share(MeshBuilder::Box({4, 4, 4}));
};

TEST_F(RenderListTest, OpaqueDrawsGroupByMaterialThenGlassFromFarToNear)
{
    const MaterialRef body = Material::Create(Material::kLit, "body");
    const MaterialRef road = Material::Create(Material::kLit, "road");
    const MaterialRef nearGlass = Material::Create(Material::kLit, "near glass");
    const MaterialRef farGlass = Material::Create(Material::kLit, "far glass");
    // Transparent moves both to the later default queue, 3000 against 2000 for opaque, which puts
    // them behind body and road whatever their distance.
    nearGlass->blendMode = farGlass->blendMode = BlendMode::Transparent;
    const MaterialRef early = Material::Create(Material::kLit, "early");
    // A queue of 1000 comes before the opaque default, so the sky is drawn first although it is
    // the farthest and created late.
    early->SetRenderQueue(1000);

    Prop("car 0", {body}, {0, -4, 0});
    Prop("near window", {nearGlass}, {0, -4, -20});
    Prop("road", {road}, {0, -4, 30});
    Prop("far window", {farGlass}, {0, -4, 80});
    Prop("car 1", {body}, {10, -4, 0});
    Prop("sky", {early}, {0, -4, 200});
    // From here on, every prop fails for one reason of its own: inactive object, disabled
    // renderer, masked layer, null material. None of them may appear in the list.
    Prop("hidden", {body}, {0, 0, 0}).gameObject().SetActive(false);
    Prop("off", {road}, {0, 0, 0}).SetEnabled(false);
    auto& other = Prop("other layer", {road}, {0, 0, 0});
    other.gameObject().SetLayer(9);
    // The mask holds one bit per layer. Clearing bit 9 hides that layer from this camera and
    // leaves the others as they were.
    camera->cullingMask &= ~(1u << 9);
    Prop("no material", {nullptr}, {0, 0, 0});

    const RenderList list = RenderList::Collect(*camera);
    // The road was created between the two cars, yet both body draws stand side by side. The far
    // window was created after the near one but is drawn first, so that the nearer glass blends
    // over it.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"early", "body", "body", "road", "far glass", "near glass"}));
    EXPECT_EQ(list.view, camera->worldToCameraMatrix());
    EXPECT_EQ(list.projection, camera->projectionMatrix());
    EXPECT_EQ(list.meshes[1].world, GameObject::Find("car 0")->transform().localToWorldMatrix());
    EXPECT_GT(list.meshes[4].distance, list.meshes[5].distance);
}

TEST_F(RenderListTest, EachSubMeshIsADrawWithItsOwnMaterial)
{
    MeshBuilder builder;
    builder.Add(MeshBuilder::Box({1, 1, 1})).NextSubMesh().Add(MeshBuilder::Box({1, 1, 1}));
    builder.NextSubMesh().Add(MeshBuilder::Box({1, 1, 1}));
    auto& object = GameObject::Create("car");
    object.AddComponent<MeshFilter>(Share(builder.Build("car")));
    const MaterialRef paint = Material::Create(Material::kLit, "paint"), glass = Material::Create(Material::kLit, "glass");
    object.AddComponent<MeshRenderer>().SetSharedMaterials({paint, glass});
    // The static mark is copied into the draw when it is collected, so it must be set before.
    StaticObject::Mark(object);

    const RenderList list = RenderList::Collect(*camera);
    ASSERT_EQ(list.meshes.size(), 2u) << "the third sub-mesh has no material";
    EXPECT_EQ(list.meshes[0].subMesh, 0);
    EXPECT_EQ(list.meshes[0].material, paint);
    EXPECT_EQ(list.meshes[1].subMesh, 1);
    EXPECT_EQ(list.meshes[1].material, glass);
    EXPECT_TRUE(list.meshes[0].isStatic);
}

TEST_F(RenderListTest, EmojiKeepsItsWorldRotationWhileTheCarTurns)
{
    auto& car = GameObject::Create("car");
    car.transform().SetPosition({20, -4, 10});
    auto& emoji = GameObject::Create("emoji", &car.transform());
    emoji.transform().SetLocalPosition({0, 12, 0});
    // Sets the world rotation to be kept. The sprite's up axis now points along +z, and with the
    // centre at (20, 8, 10) and a size of 8 the corners run from x 16 to 24 and z 6 to 14.
    emoji.transform().SetEulerAngles({90, 0, 0});  // facing up at the play camera
    auto& sprite = emoji.AddComponent<SpriteRenderer>();
    sprite.size = {8, 8};
    sprite.keepWorldRotation = true;
    Frames(1);
    const auto before = sprite.WorldCorners();
    // Flat on the ground plane, upright on the screen: bottom-left at -x and -z.
    EXPECT_TRUE(math::Approximately(before[0], Vec3{16, 8, 6}, 1e-4f));
    EXPECT_TRUE(math::Approximately(before[2], Vec3{24, 8, 14}, 1e-4f));
    const Vec3 bottom = camera->WorldToScreenPoint((before[0] + before[1]) * 0.5f);
    const Vec3 top = camera->WorldToScreenPoint((before[2] + before[3]) * 0.5f);
    EXPECT_GT(top.y, bottom.y);
    const Vec3 left = camera->WorldToScreenPoint(before[0]), right = camera->WorldToScreenPoint(before[1]);
    EXPECT_GT(right.x, left.x);

    // The car turns and tips over a bump; its emoji moves with it but does not turn.
    car.transform().SetEulerAngles({0, 90, 8});
    // Read before a frame has run, so the corners themselves must already ignore the car's turn.
    // Only after the next frame is the emoji's transform checked for its old rotation.
    const auto during = sprite.WorldCorners();
    // The emoji sits 12 above the car, so the 8° tilt carries it about 1.67 sideways and 0.12
    // down. The corners must follow that movement and nothing else.
    const Vec3 shift = emoji.transform().position() - Vec3{20, 8, 10};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(math::Approximately(during[std::size_t(k)], before[std::size_t(k)] + shift, 1e-4f)) << k;
    Frames(1);
    EXPECT_LT(math::Angle(emoji.transform().rotation(), math::Euler(90, 0, 0)), 1e-2f);

    // Without the flag it turns with the car.
    sprite.keepWorldRotation = false;
    const auto still = sprite.WorldCorners();
    const Quat quarter = math::AngleAxis(45, math::Up());
    // Multiplying from the left turns the car about the world's up axis, here by 45°. The checks
    // use differences of corners, which drop the position and leave just the turn.
    car.transform().SetRotation(quarter * car.transform().rotation());
    Frames(1);
    const auto turned = sprite.WorldCorners();
    EXPECT_TRUE(math::Approximately(turned[1] - turned[0], quarter * (still[1] - still[0]), 1e-3f));
    EXPECT_TRUE(math::Approximately(turned[3] - turned[0], quarter * (still[3] - still[0]), 1e-3f));
}

TEST_F(RenderListTest, SpritesComeAfterMeshesInTheirOrderAndBillboardsFaceTheCamera)
{
    Prop("car", {Material::Create(Material::kLit, "body")}, {0, -4, 0});
    const TextureRef smile = std::make_shared<const Texture>(Texture::Solid("smile", Vec4{1.f}));
    // The return type is spelled out because a deduced one would drop the reference and return a
    // copy of the component.
    auto sprite = [&](const std::string& name, const Vec3& position, int order) -> SpriteRenderer& {
        auto& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& s = object.AddComponent<SpriteRenderer>();
        s.sprite = smile;
        s.sortingOrder = order;
        s.faceCamera = true;
        return s;
    };
    // Created before the far one, so creation order cannot pass for sorting by distance.
    sprite("near", {0, 0, -10}, 0);
    sprite("far", {0, 0, 60}, 0);
    sprite("on top", {0, 0, -30}, 5).color = {1, 0, 0, 1};
    sprite("off", {0, 0, 0}, 0).SetEnabled(false);

    const RenderList list = RenderList::Collect(*camera);
    ASSERT_EQ(list.meshes.size(), 1u);
    ASSERT_EQ(list.sprites.size(), 3u);
    EXPECT_GT(list.sprites[0].distance, list.sprites[1].distance) << "far before near";
    EXPECT_EQ(list.sprites[2].color, Vec4(1, 0, 0, 1)) << "a higher order draws last";
    EXPECT_EQ(list.sprites[0].texture, smile);
    EXPECT_EQ(list.sprites[0].uvs[2], Vec2(1, 1));
    // A billboard's quad is square to the view: its edges run along the camera's right and up.
    const auto& quad = list.sprites[0].corners;
    // The quad's edges equal the unit axes in length as well as direction, because a sprite's size
    // is 1 x 1 unless set.
    EXPECT_TRUE(math::Approximately(quad[1] - quad[0], camera->transform().right(), 1e-5f));
    EXPECT_TRUE(math::Approximately(quad[3] - quad[0], camera->transform().up(), 1e-5f));
}

TEST_F(RenderListTest, LightsAreCollectedOrDefaulted)
{
    const SceneLighting fallback = RenderList::Collect(*camera).lighting;
    EXPECT_GT(fallback.ambient.x, 0.f) << "an unlit scene still shows something";
    ASSERT_EQ(fallback.suns.size(), 1u);
    EXPECT_LT(fallback.suns[0].direction.y, 0.f) << "the default sun shines down";

    auto& sun = GameObject::Create("Directional Light");
    sun.transform().SetEulerAngles({50, -30, 0});
    auto& light = sun.AddComponent<Light>();
    light.color = {1.f, 0.9f, 0.8f, 1.f};
    light.intensity = 1.5f;
    light.castShadows = true;
    auto& fill = GameObject::Create("Ambient").AddComponent<Light>();
    fill.type = LightType::Ambient;
    fill.color = {0.4f, 0.4f, 0.5f, 1.f};
    // A second ambient light, to show that they add up: 0.4 + 0.1 = 0.5 in red and green, 0.5 +
    // 0.1 = 0.6 in blue.
    auto& more = GameObject::Create("More").AddComponent<Light>();
    more.type = LightType::Ambient;
    more.color = {0.1f, 0.1f, 0.1f, 1.f};
    // A light is a sun unless its type is changed, so this one would make a second sun if disabled
    // lights were collected.
    GameObject::Create("Off").AddComponent<Light>().SetEnabled(false);

    const SceneLighting lighting = RenderList::Collect(*camera).lighting;
    EXPECT_TRUE(math::Approximately(lighting.ambient, Vec3{0.5f, 0.5f, 0.6f}, 1e-6f));
    ASSERT_EQ(lighting.suns.size(), 1u);
    // A light shines along its object's +z axis, so the direction is that axis turned by the same
    // angles.
    EXPECT_TRUE(math::Approximately(lighting.suns[0].direction, math::Euler(50, -30, 0) * Vec3{0, 0, 1}, 1e-5f));
    // Radiance is colour times intensity: 1 * 1.5, 0.9 * 1.5 = 1.35 and 0.8 * 1.5 = 1.2.
    EXPECT_TRUE(math::Approximately(lighting.suns[0].radiance, Vec3{1.5f, 1.35f, 1.2f}, 1e-5f));
    EXPECT_TRUE(lighting.suns[0].castShadows);
}

}  // namespace
