// The 3D view: meshes land where the camera says, face the right way, take their textures
// upright, are lit by the sun and the sky, shadow what lies under them, blend when transparent,
// and share the frame with sprites and particles.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticObject.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ParticleSystem.h"
#include "tests/platform/gl/GlTestScene.h"

namespace gl_test {
namespace {

constexpr Vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

// Compares channel by channel, so a failure names the channel that is off while the message still
// prints the whole colour. The checks are non-fatal: one wrong point does not hide the others in
// the same frame.
void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what << ": " << actual;
}

// Here `travel` is the way the light moves, not where it comes from: {0, -1, 0} is a sun straight
// overhead. The returned reference lets a test turn, dim or disable the sun between frames.
Light& Sun(const Vec3& travel, bool castShadows, float intensity = 0.6f)
{
    auto& object = GameObject::Create("Sun");
    // A look rotation needs an up vector that is not parallel to its direction. For {0, -1, 0} the
    // usual up would be parallel, so z is taken instead; {1, -1, 0} also takes z, which is square
    // to it and serves equally well.
    object.transform().SetRotation(
        math::LookRotation(glm::normalize(travel), std::abs(travel.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0}));
    auto& light = object.AddComponent<Light>();
    light.intensity = intensity;
    light.castShadows = castShadows;
    return light;
}

// The strength of the sky is carried by its grey colour alone; the intensity keeps its default.
Light& Sky(float level)
{
    auto& light = GameObject::Create("Sky").AddComponent<Light>();
    light.type = LightType::Ambient;
    light.color = {level, level, level, 1};
    return light;
}

using SceneRendering = GlTest;

TEST_F(SceneRendering, BoxesLandWhereTheWorldPutsThemAndTheBackgroundFillsTheRest)
{
    TopCamera({0.2f, 0.4f, 0.6f, 1});
    auto box = Share(MeshBuilder::Box({20, 20, 20}));
    Show("Red", box, Solid(kRed), {25, 0, 25});      // upper right of the picture
    Show("Blue", box, Solid(kBlue), {-25, 0, -25});  // lower left
    const Image frame = Frame();
    ASSERT_EQ(frame.width, kSize);
    ASSERT_EQ(frame.height, kSize);
    // The boxes sit on one diagonal and the background is read on the other. A picture mirrored
    // along one axis would put boxes where background is expected, and one turned by half a circle
    // would swap red and blue.
    ExpectNear(AtWorld(frame, 25, 25), {255, 0, 0}, 1, "red box");
    ExpectNear(AtWorld(frame, -25, -25), {0, 0, 255}, 1, "blue box");
    ExpectNear(AtWorld(frame, 25, -25), {51, 102, 153}, 1, "background");
    ExpectNear(AtWorld(frame, -25, 25), {51, 102, 153}, 1, "background");
}

TEST_F(SceneRendering, ASurfaceIsSeenFromTheSideItFacesOnly)
{
    TopCamera();
    auto plane = Share(MeshBuilder::Plane({30, 30}));
    Show("Facing up", plane, Solid(kGreen), {-25, 0, 0});
    // Half a turn about x points the plane's face at the ground, so the camera sees only its back.
    // Same mesh and material as the other plane: the facing alone accounts for the black.
    Show("Facing down", plane, Solid(kGreen), {25, 0, 0}).transform().SetRotation(math::Euler(180, 0, 0));
    const Image frame = Frame();
    ExpectNear(AtWorld(frame, -25, 0), {0, 255, 0}, 1, "plane facing the camera");
    ExpectNear(AtWorld(frame, 25, 0), {0, 0, 0}, 1, "plane facing away");
}

struct TextureCase {
    const char* name;
    Vec2 tiling;
    // Colours seen at four points of the plane.
    Vec2 points[4];
    Rgb expected[4];
};

class BaseMaps : public GlTest, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(BaseMaps, TexelsLieUprightAndTile)
{
    const TextureCase& c = GetParam();
    TopCamera();
    // Bottom row first: red, green; top row: blue, white.
    Texture quadrants("quadrants", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Point sampling keeps neighbouring texels from mixing, which the tolerance of 1 relies on.
    quadrants.filter = TextureFilter::Point;
    auto material = Solid(kWhite);
    material->SetMainTexture(std::make_shared<const Texture>(std::move(quadrants)));
    material->SetTextureScale(Material::kBaseMap, c.tiling);
    Show("Plane", Share(MeshBuilder::Plane({80, 80})), material, {0, 0, 0});
    const Image frame = Frame();
    for (int i = 0; i < 4; ++i)
        ExpectNear(AtWorld(frame, c.points[i].x, c.points[i].y), c.expected[i], 1,
                   c.name + std::string(" point ") + std::to_string(i));
}

// The plane spans -40 to 40. Untiled, each of the two texels per side covers 40 units, so their
// centres are at -20 and 20. Tiled twice, a texel covers 20 units: x = -30 is red, -10 green, and
// 30 falls in the second repeat. The name generator knows only two names, and gtest wants them
// unique within a suite, so a third case needs a new name there.
INSTANTIATE_TEST_SUITE_P(Cases, BaseMaps,
                         ::testing::Values(TextureCase{"whole",
                                                       {1, 1},
                                                       {{-20, -20}, {20, -20}, {-20, 20}, {20, 20}},
                                                       {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}},
                                           TextureCase{"tiled twice",
                                                       {2, 2},
                                                       {{-30, -30}, {-10, -30}, {-30, -10}, {30, 30}},
                                                       {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}}),
                         [](const auto& test) { return test.param.tiling.x == 1.f ? "Whole" : "Tiled"; });

TEST_F(SceneRendering, TheSunLightsWhatFacesItAndTheSkyLightsEverything)
{
    TopCamera();
    auto top = Share(MeshBuilder::Plane({30, 30}));
    Show("Lit", top, Solid(kWhite, Material::kLit), {0, 0, 0});
    Sky(0.3f);
    auto& sun = Sun({0, -1, 0}, false, 0.5f);
    // One scene is captured three times and only the sun changes in between, so the differences in
    // brightness are the sun's doing. Brightness here adds up the three channels, at most 765.
    const int overhead = AtWorld(Frame(), 0, 0).Brightness();
    sun.transform().SetRotation(math::LookRotation(glm::normalize(Vec3{1, -0.2f, 0}), {0, 1, 0}));
    const int grazing = AtWorld(Frame(), 0, 0).Brightness();
    sun.SetEnabled(false);
    const int skyOnly = AtWorld(Frame(), 0, 0).Brightness();

    // The two terms come to 202 + 27.5, about 229.5 over three channels; the tolerance of 9 allows
    // 3 for each.
    EXPECT_NEAR(skyOnly, 3 * 0.3f * 0.88f * 255 + 3 * 0.12f * 0.3f * 255, 9) << "ambient, a little brighter for faces up";
    EXPECT_GT(overhead, grazing + 60) << "a sun overhead lights the ground more than one low in the sky";
    EXPECT_GT(grazing, skyOnly) << "a low sun still adds some light";
    EXPECT_LE(overhead, 3 * 255);
}

class Shadows : public GlTest {
protected:
    // A white ground and a small slab hovering 20 units above it; the sun comes in at 45
    // degrees from the left, so the slab's shadow falls 20 units to its right.
    void SetUp() override
    {
        GlTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be checked again
        // before the scene is built.
        if (IsSkipped()) return;
        TopCamera();
        Sky(0.35f);
        Sun({1, -1, 0}, true);
        ground = &Show("Ground", Share(MeshBuilder::Plane({100, 100})), Solid(kWhite, Material::kLit), {0, 0, 0});
        slab = &Show("Slab", Share(MeshBuilder::Box({12, 2, 12})), Solid(kRed, Material::kLit), {-25, 20, 10});
    }
    // The slab's centre is at x = -25, 20 units up, and light at 45 degrees moves it 20 to the
    // right: -25 + 20 = -5. With the slab's width and thickness the shadow covers x from -12 to 2
    // and z from 4 to 16, clear of the slab itself as seen from above.
    int Shadowed(const Image& f) { return AtWorld(f, -5, 10).Brightness(); }
    int Open(const Image& f) { return AtWorld(f, -5, -25).Brightness(); }

    GameObject* ground = nullptr;
    GameObject* slab = nullptr;
};

TEST_F(Shadows, FallWhereTheSunCastsThemAndOnlyFromCasters)
{
    const Image cast = Frame();
    EXPECT_LT(Shadowed(cast), Open(cast) - 120) << "the ground under the slab's shadow is darker";
    EXPECT_GT(Shadowed(cast), 60) << "shadows are soft, not black: the sky still lights them";
    // x = 5 is just 3 units past the shadow's right edge, so a shadow that is too wide or
    // displaced shows up here.
    ExpectNear(AtWorld(cast, 5, 10), AtWorld(cast, -5, -25), 3, "ground beyond the shadow");

    auto* slabRenderer = slab->GetComponent<MeshRenderer>();
    auto* groundRenderer = ground->GetComponent<MeshRenderer>();
    ASSERT_TRUE(slabRenderer && groundRenderer);
    slabRenderer->castShadows = false;
    const Image none = Frame();
    EXPECT_NEAR(Shadowed(none), Open(none), 3) << "a renderer that casts no shadow leaves none";

    // Casting is switched back on first; otherwise the ground would be bright for want of a caster
    // and the receiving flag would go untested.
    slabRenderer->castShadows = true;
    groundRenderer->receiveShadows = false;
    const Image unreceived = Frame();
    EXPECT_NEAR(Shadowed(unreceived), Open(unreceived), 3) << "ground that takes no shadow shows none";
}

// What stood still is drawn from a kept map: a caster that moves, stops or is moved while
// marked static must take its shadow with it in the very frame it does.
TEST_F(Shadows, FollowACasterThatMovesStopsAndMovesAgain)
{
    for (const bool markedStatic : {false, true}) {
        SCOPED_TRACE(markedStatic ? "static scenery" : "a moving object");
        if (markedStatic) StaticObject::Mark(*slab);
        // The second pass reuses the slab that the first one left at z = -5, so it is put back
        // before anything is measured.
        slab->transform().SetPosition({-25, 20, 10});
        // Shadowed means at least 120 darker than open ground in the same frame. The two places do
        // not overlap: the shadow spans z from 4 to 16 before the move and from -11 to 1 after it.
        auto shadowAt = [&](const Image& f, float z) {
            return AtWorld(f, -5, z).Brightness() < AtWorld(f, 30, -40).Brightness() - 120;
        };
        for (int frame = 0; frame < 3; ++frame) {
            const Image f = Frame();
            EXPECT_TRUE(shadowAt(f, 10)) << "frame " << frame << " where it stands";
            EXPECT_FALSE(shadowAt(f, -5)) << "frame " << frame;
        }
        // Moved 15 units along z, then left there.
        slab->transform().SetPosition({-25, 20, -5});
        // Frame 0 catches a shadow that lags behind the move; the later frames check that it holds
        // once the slab stands still again.
        for (int frame = 0; frame < 3; ++frame) {
            const Image f = Frame();
            EXPECT_TRUE(shadowAt(f, -5)) << "frame " << frame << " after the move";
            EXPECT_FALSE(shadowAt(f, 10)) << "frame " << frame << ": no shadow left where it was";
        }
    }
}

TEST_F(Shadows, ShowUnderAPerspectiveCameraLookingDownAtAnAngle)
{
    Camera* camera = Camera::main();
    camera->orthographic = false;
    camera->fieldOfView = 50.f;
    const Quat tilt = math::Euler(62, 0, 0);
    // Backing off 150 units along its own view direction keeps the world's origin in the middle of
    // the picture.
    camera->transform().SetPositionAndRotation(-(tilt * math::Forward()) * 150.f, tilt);
    const Image frame = Frame();
    auto at = [&](float x, float z) {
        // The view is no longer straight down, so the camera itself projects the ground points to
        // pixels.
        const Vec3 p = camera->WorldToScreenPoint({x, 0, z});
        return At(frame, int(p.x), int(p.y)).Brightness();
    };
    EXPECT_LT(at(-5, 10), at(-5, -25) - 120);
}

TEST_F(Shadows, OnlyASunThatCastsShadowsMakesThem)
{
    // The ambient light is passed over, so the sky goes on lighting the scene as before.
    for (Light* light : FindObjectsOfType<Light>())
        if (light->type == LightType::Directional) light->castShadows = false;
    const Image frame = Frame();
    EXPECT_NEAR(Shadowed(frame), Open(frame), 3);
}

TEST_F(SceneRendering, TransparentMeshesBlendOverWhatLiesBehind)
{
    TopCamera();
    Show("Floor", Share(MeshBuilder::Plane({80, 80})), Solid(kRed), {0, 0, 0});
    auto glass = Solid({0, 0, 1, 0.5f});
    glass->blendMode = BlendMode::Transparent;
    Show("Glass", Share(MeshBuilder::Plane({30, 30})), glass, {0, 10, 0});
    const Image frame = Frame();
    // Half of blue plus half of red gives 127.5 in each of the two channels. The glass reaches
    // only 15 units from the centre, which leaves (30, 30) as bare floor.
    ExpectNear(AtWorld(frame, 0, 0), {128, 0, 128}, 3, "half blue over red");
    ExpectNear(AtWorld(frame, 30, 30), {255, 0, 0}, 1, "red where there is no glass");
}

TEST_F(SceneRendering, SpritesAndParticlesShowInTheWorld)
{
    TopCamera();
    auto& emoji = GameObject::Create("Emoji");
    // Turned by 90 degrees to lie flat, facing the camera overhead.
    emoji.transform().SetPositionAndRotation({25, 10, 25}, math::Euler(90, 0, 0));
    auto& sprite = emoji.AddComponent<SpriteRenderer>();
    sprite.color = kGreen;
    sprite.size = {20, 20};

    auto& puff = GameObject::Create("Puff");
    puff.transform().SetPosition({-25, 10, -25});
    auto& particles = puff.AddComponent<ParticleSystem>();
    // With no autoplay and no rate, particles come from Emit alone. Zero speed and radius keep all
    // five stacked on one spot, and a lifetime of 10 outlasts the two frames.
    particles.playOnAwake = false;
    particles.startSpeed = {0, 0};
    particles.startSize = {16, 16};
    particles.startLifetime = {10, 10};
    particles.rateOverTime = 0;
    particles.shape = ParticleSystem::Shape::Sphere;
    particles.radius = 0;
    const Image before = Frame();
    particles.Emit(5);
    const Image after = Frame();

    ExpectNear(AtWorld(before, 25, 25), {0, 255, 0}, 1, "sprite");
    EXPECT_EQ(AtWorld(before, -25, -25).Brightness(), 0) << "no particles yet";
    EXPECT_GT(AtWorld(after, -25, -25).Brightness(), 600) << "particles drawn as soft white dots";
    EXPECT_EQ(AtWorld(after, -25, 0).Brightness(), 0) << "nothing away from the puff";
    EXPECT_EQ(renderer->lastFrame().spriteDraws, 2) << "one call for the sprite, one for all particles";
}

TEST_F(SceneRendering, ZoomsAppliedAfterLateUpdateShowInTheSameFrame)
{
    auto& object = GameObject::Create("Main Camera");
    object.transform().SetPositionAndRotation({0, 200, 0}, math::Euler(90, 0, 0));
    object.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    auto& fit = object.AddComponent<CameraFit>();
    fit.groundHeight = 0.f;
    // At this setting the view reaches 20 units either side of the centre, so the marker, from x =
    // 25 to 35, starts outside the picture.
    fit.mainAreaWidth = fit.mainAreaHeight = fit.horizontalFov = 4.f;  // 40 units across
    Show("Marker", Share(MeshBuilder::Plane({10, 10})), Solid(kWhite), {30, 0, 0});
    Engine::Get().Frame(kFrame);
    // A zoom out that a tween applies after the fitter's LateUpdate.
    fit.horizontalFov = 10.f;
    // Rendered without another engine frame, so no LateUpdate runs after the change: the new zoom
    // has to be picked up during rendering. The marker's pixel is 64 + 30 * 1.28 = 102.4; with the
    // old zoom that pixel would show x = 12, where there is nothing.
    renderer->Render(kSize, kSize);
    const Image frame = renderer->Capture().value();
    // 100 units across 128 pixels now: the marker at x = 30 is at pixel 102.
    EXPECT_GT(At(frame, 102, 64).Brightness(), 700);
}

}  // namespace
}  // namespace gl_test
