/*
 * Builds an environment scene from its number: lights, stacked ground planes, scenery parts, exit
 * barrier, play camera and the board's components, with lamps and weather where the look asks for
 * them. Registration only stores a builder under the scene's name; the objects are made when the
 * engine loads that scene. BuildEnvironmentScene reads what varies from LookOf(number) and makes
 * the surroundings first, because the level generator near the end is handed pointers to them. The
 * small helpers above it attach meshes, painted materials and particle systems to new objects.
 */
#include "assembly/EnvironmentScenes.h"

#include "assembly/BoardTemplates.h"
#include "assembly/EnvironmentLooks.h"
#include "flow/SceneController.h"
#include "level/BarricadeArmMovement.h"
#include "level/BarricadeColliderController.h"
#include "level/BoardArt.h"
#include "level/BoardGeometry.h"
#include "level/GetCar.h"
#include "level/LevelGenerator.h"
#include "level/LightController.h"
#include "level/RoadController.h"
#include "level/SceneryArt.h"
#include "level/UnblockCarAddWall.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticObject.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ParticleSystem.h"
#include "play/GamePlayManager.h"
#include "play/PressedCarHighlight.h"
#include "play/RainController.h"
#include "play/TouchDetectController.h"

namespace GamePlay {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

GameObject& Child(const std::string& name, GameObject* parent = nullptr)
{
    return GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

// Mesh and material are taken by value and moved on, so a temporary passes through without a copy;
// the mesh ends up behind a shared handle.
void Show(GameObject& object, engine::Mesh mesh, engine::MaterialRef material)
{
    object.AddComponent<engine::MeshFilter>(engine::Share(std::move(mesh)));
    object.AddComponent<engine::MeshRenderer>(std::move(material));
}

// A flat plane of the given ground, 10 x 10 at scale 1, textured in world space.
GameObject& Plane(const std::string& name, Art::GroundKind kind, const Vec4& colour, float y, float repeat, std::uint64_t seed)
{
    auto& plane = Child(name);
    plane.transform().SetPosition({0, y, 0});
    auto material = Art::Painted(name);
    material->SetMainTexture(std::make_shared<const engine::Texture>(Art::GroundTexture(kind, colour, seed)));
    // World-space texturing keeps the pattern at one size however far the plane is scaled; the
    // floor, for one, is scaled 500 times.
    material->SetFloat(engine::Material::kWorldUv, repeat);
    Show(plane, Art::Ground(Vec4{1.f}), material);
    return plane;
}

// A scenery part: one model holding all its props, so it draws in one call.
GameObject& Part(const std::string& name, const engine::MeshBuilder& props, const Vec3& at, const engine::MaterialRef& material)
{
    auto& part = Child(name);
    part.transform().SetPosition(at);
    // A look may leave a part without props. The object is still made, so the generator gets a
    // valid pointer for it, but nothing is drawn.
    if (!props.empty()) Show(part, props.Build(name), material);
    return part;
}

// Makes one falling particle system handed to a RainController, plus ground rings for rain only.
// Dry returns before anything is created, so such a scene has no weather controller.
void AddWeather(Weather weather)
{
    if (weather == Weather::Dry) return;
    auto& root = Child("Weather");
    auto& rain = Child("Rain", &root).AddComponent<engine::ParticleSystem>();
    rain.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    rain.shape = engine::ParticleSystem::Shape::Box;
    rain.direction = {0.1f, -1.f, 0.f};
    rain.maxParticles = 3000;
    auto& controller = root.AddComponent<RainController>();
    controller.rain = &rain;
    if (weather == Weather::Snow) {
        // Snowflakes drifting down, the same showers as rain.
        rain.transform().SetPosition({0, 110, 40});
        rain.boxSize = {320, 1, 420};
        // Slow flakes need long lives: 14 to 22 units a second for 7 to 8 seconds carries them 98
        // to 176 units from a height of 110.
        rain.startSpeed = {14, 22};
        rain.startLifetime = {7, 8};
        rain.startSize = {1.6f, 2.8f};
        rain.startColor = Vec4{1.f, 1.f, 1.f, 0.9f};
        rain.gravity = {2.f, 0.f, 0.f};
        // Snow leaves before the rings are made, so rainDropRing is set for rain only.
        return;
    }
    // Drops over the lot, falling long enough that a shower fills the air.
    rain.transform().SetPosition({0, 250, 20});
    rain.boxSize = {240, 1, 380};
    // 140 units a second for 1.7 seconds is 238 units and 160 for 1.75 is 280, which brackets the
    // fall of 254 from the emitter to the lot at -4.
    rain.startSpeed = {140, 160};
    rain.startLifetime = {1.7f, 1.75f};
    rain.startSize = {2.2f, 3.f};
    rain.startColor = Vec4{0.86f, 0.92f, 1.f, 0.7f};
    auto& rings = Child("RainDropRing", &root).AddComponent<engine::ParticleSystem>();
    rings.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    rings.shape = engine::ParticleSystem::Shape::Box;
    // Just above the lot's surface at -4; any lower than that and the lot would hide the rings.
    rings.transform().SetPosition({0, -3.6f, 0});
    rings.boxSize = {220, 0, 300};
    rings.startSpeed = {0, 0};
    rings.startLifetime = {0.45f, 0.55f};
    rings.startSize = {3.5f, 5.5f};
    rings.startColor = Vec4{0.92f, 0.96f, 1.f, 0.55f};
    // A ring spreads from a fifth of its size to the whole while it fades out, like a ripple.
    rings.sizeOverLifetime = {{0.f, 0.2f}, {1.f, 1.f}};
    rings.colorOverLifetime = {{0.f, Vec4{1.f}}, {1.f, Vec4{1.f, 1.f, 1.f, 0.f}}};
    controller.rainDropRing = &rings;
}

}  // namespace

std::string EnvironmentSceneName(int number)
{
    // The range test comes before the cast to the enum, so a bad number gives an empty name that a
    // caller can test for.
    if (number < 1 || number > kEnvironmentScenes) return {};
    return Manager::ToString(Manager::EnvironmentScene(number));
}

void BuildEnvironmentScene(int number)
{
    // The number must be 1 to 11, the scenes LookOf covers; the registration loop passes just
    // those.
    const EnvironmentLook& look = LookOf(number);

    auto& sun = Child("Sun");
    sun.transform().SetEulerAngles(look.sunAngles);
    auto& sunLight = sun.AddComponent<engine::Light>();
    // The look packs the intensity into alpha, so it is split off here and the colour gets a plain
    // alpha of 1.
    sunLight.color = Vec4{Vec3(look.sun), 1.f};
    sunLight.intensity = look.sun.a;
    sunLight.castShadows = true;
    auto& ambient = Child("Ambient").AddComponent<engine::Light>();
    ambient.type = engine::LightType::Ambient;
    ambient.color = Vec4{Vec3(look.ambient), 1.f};
    ambient.intensity = look.ambient.a;

    // The lot: a 10 x 10 square at scale 1, centred on x = 0; its collider's bounds are the lot's.
    auto& lot = Child("Plane");
    // The four planes are stacked 0.15 apart, from the lot at -4 down to the floor at -4.45.
    // Overlapping surfaces at one height would flicker.
    lot.transform().SetPosition({0, -4, 0});
    lot.AddComponent<engine::BoxCollider>().SetSize({10, 0, 10});
    {
        auto material = Art::Painted("Lot");
        material->SetMainTexture(Art::LotTexture());
        material->SetFloat(engine::Material::kWorldUv, 2 * Geometry::kCell);
        Show(lot, Art::LotSurface(), material);
    }
    // Ground under the ring road, the fence plane round it and the floor out to the horizon.
    auto& ground = Plane("Ground", look.groundKind, look.ground, -4.15f, 24.f, 1u + static_cast<unsigned>(number));
    ground.AddComponent<engine::BoxCollider>().SetSize({10, 0, 10});
    // The seeds are offset by plane: for scenes 1 to 11 the ground uses 2 to 12, the fence 21 to
    // 31 and the floor 41 to 51, so no two planes share one.
    auto& fence = Plane("Fence", look.fenceKind, look.fence, -4.3f, 36.f, 20u + static_cast<unsigned>(number));
    auto& floor = Plane("Floor", look.floorKind, look.floor, -4.45f, 48.f, 40u + static_cast<unsigned>(number));
    // Ten units times 500 makes the floor 5000 across. It can be marked static because, unlike the
    // lot, ground and fence, it is not handed to the generator.
    floor.transform().SetLocalScale({500, 1, 500});
    engine::StaticObject::Mark(floor);

    SceneryParts props;
    // Fills the six builders, so it has to run before the parts below turn them into meshes.
    look.dress(props);
    // Props stand back from the lot: no outline, which would cost as much again to draw.
    auto scenery = Art::Painted("Scenery");
    // The height of the fence plane, so the props stand on it.
    const float y = -4.3f;
    auto& left = Part("LeftPart", props.left, {-150, y, 210}, scenery);
    auto& right = Part("RightPart", props.right, {150, y, 50}, scenery);
    auto& upper = Part("UpperPart", props.upper, {0, y, 230}, scenery);
    auto& lower = Part("LowerPart", props.lower, {0, y, -230}, scenery);
    auto& lowerLeft = Part("LowerPartLeft", props.lowerLeft, {-90, y, -150}, scenery);
    auto& lowerRight = Part("LowerPartRight", props.lowerRight, {-60, y, -150}, scenery);

    auto& sign = Child("ParkingSign");
    Show(sign, Art::ParkingSign(), Art::Painted("Sign"));

    // The exit: the barrier marker, its arm across the exit road and the trigger past it.
    auto& barricade = Child("Barricade");
    Show(Child("Post", &barricade), Art::BarrierPost(), Art::Painted("Barrier"));
    auto& pivot = Child("ArmPivot", &barricade);
    pivot.transform().SetLocalPosition({0, 8, 0});
    pivot.transform().SetLocalEulerAngles({0, 90, 0});
    auto& arm = Child("Arm", &pivot);
    arm.AddComponent<BarricadeArmMovement>();
    Show(arm, Art::BarrierArm(), Art::Painted("Barrier"));
    auto& exit = Child("ExitTrigger", &barricade);
    // With the size and centre set below, the box spans x from -3 to 37, y from -2 to 18 and z
    // from -25 to -15 in the barricade's frame.
    exit.transform().SetLocalPosition({17, 0, -20});
    auto& trigger = exit.AddComponent<engine::BoxCollider>();
    trigger.SetSize({40, 20, 10});
    trigger.SetCenter({0, 8, 0});
    // As a trigger the box reports overlaps without blocking the cars that drive out.
    trigger.SetIsTrigger(true);
    exit.AddComponent<BarricadeColliderController>();

    auto& obstacles = Child("Obstacles");
    auto& cars = Child("Cars");
    auto& pedestrians = Child("Pedestrians");
    auto& roads = Child("Roads");

    // The play camera looks down the lot from below; its rig turns the framing's x, which moves
    // the camera with the lot's width, into the camera's depth.
    auto& rig = Child("CameraRig");
    rig.transform().SetEulerAngles({0, -90, 0});
    auto& cameraObject = Child("PlayCamera", &rig);
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetLocalPosition({-96.18f, 160.f, 0});
    // This sets the world rotation, not the local one, so the rig's quarter turn affects where the
    // camera stands but not its tilt of 60 degrees.
    cameraObject.transform().SetRotation(engine::math::Euler(60, 0, 0));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = look.sky;
    // Fog and background share one colour, so the distant floor fades into the sky without a
    // visible edge.
    camera.fogColor = look.sky;
    camera.fogStart = look.fogStart;
    camera.fogEnd = look.fogEnd;
    camera.farClipPlane = 3000.f;
    // The framing's main area is the lot with its ring road, kept clear of the in-level
    // screen's bars at the top and the banner at the bottom.
    auto& fit = cameraObject.AddComponent<engine::CameraFit>();
    fit.margin = 0.02f;
    fit.marginTop = 0.1f;
    fit.marginBottom = 0.06f;
    fit.subject = &lot;
    fit.subjectPadding = Geometry::kRoadWidth;

    auto& board = Child("LevelGenerator");
    auto& generator = board.AddComponent<LevelGenerator>();
    // The objects wired in from here on must already exist, so a new container or part has to be
    // created above this point.
    generator.cameraFit = &fit;
    generator.plane = &lot;
    generator.parkingSign = &sign;
    generator.leftPart = &left;
    generator.rightPart = &right;
    generator.upperPart = &upper;
    generator.lowerPart = &lower;
    generator.lowerPartLeft = &lowerLeft;
    generator.lowerPartRight = &lowerRight;
    generator.blockPlane = &ground;
    generator.fenceplane = &fence;
    generator.barricade = &barricade;
    generator.collisionParticle = Templates::kCollisionParticle;
    generator.markedCarBadge = Templates::kMarkedCarBadge;
    generator.obstacleObjectParent = &obstacles;
    generator.carObjectParent = &cars;
    generator.movingObstacleParent = &pedestrians;
    generator.roadParent = &roads;
    board.AddComponent<GetCar>();
    board.AddComponent<RoadController>().directionArrow = Templates::kRoadArrow;
    board.AddComponent<UnblockCarAddWall>().gapLight = Templates::kGapLight;
    board.AddComponent<GamePlayManager>();
    board.AddComponent<TouchDetectController>().mainCam = &camera;
    board.AddComponent<PressedCarHighlight>();

    if (look.lamps) {
        auto& lamps = Child("Lamps").AddComponent<LightController>();
        // The same ground plane the generator holds as its blockPlane.
        lamps.blockPlane = &ground;
        lamps.sideLamp = Templates::kLamp;
    }
    AddWeather(look.weather);
}

void RegisterEnvironmentScenes()
{
    // The number is captured by value because the builder runs at scene load, long after the loop
    // variable is gone.
    for (int number = 1; number <= kEnvironmentScenes; ++number)
        engine::Engine::Get().RegisterScene(EnvironmentSceneName(number), [number] { BuildEnvironmentScene(number); });
}

}  // namespace GamePlay
