#include "assembly/EnvironmentScenes.h"

#include "assembly/BoardTemplates.h"
#include "flow/SceneController.h"
#include "level/BarricadeArmMovement.h"
#include "level/BarricadeColliderController.h"
#include "level/BoardArt.h"
#include "level/GetCar.h"
#include "level/LevelGenerator.h"
#include "level/LightController.h"
#include "level/RoadController.h"
#include "level/UnblockCarAddWall.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ParticleSystem.h"
#include "play/GamePlayManager.h"
#include "play/RainController.h"
#include "play/TouchDetectController.h"

namespace GamePlay {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

struct Look {
    const char* name;
    Vec4 ground, fence, building;
    bool lamps, rain;
};

Vec4 Rgb(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1.f};
}

const Look& LookOf(int number)
{
    static const Look looks[kEnvironmentScenes] = {
        {"DefaultTheme", Rgb(120, 200, 110), Rgb(95, 170, 90), Rgb(240, 200, 150), false, false},
        {"DesertTheme", Rgb(238, 203, 140), Rgb(215, 180, 120), Rgb(205, 140, 90), false, false},
        {"BeachTheme", Rgb(250, 230, 170), Rgb(110, 200, 230), Rgb(255, 160, 140), false, false},
        {"SnowTheme", Rgb(240, 246, 252), Rgb(215, 228, 240), Rgb(170, 190, 220), false, false},
        {"Antarctica", Rgb(225, 238, 250), Rgb(150, 200, 235), Rgb(120, 150, 200), true, false},
        {"Egypt", Rgb(232, 196, 120), Rgb(210, 170, 100), Rgb(225, 180, 110), false, false},
        {"Factories", Rgb(150, 155, 165), Rgb(120, 125, 135), Rgb(200, 110, 80), true, false},
        {"Farm", Rgb(150, 200, 90), Rgb(190, 150, 90), Rgb(200, 70, 60), false, true},
        {"Forest", Rgb(80, 150, 80), Rgb(60, 120, 60), Rgb(150, 110, 80), false, true},
        {"Planet", Rgb(170, 110, 190), Rgb(90, 60, 140), Rgb(120, 220, 230), true, false},
        {"Town", Rgb(140, 190, 120), Rgb(180, 180, 190), Rgb(230, 180, 120), true, true},
    };
    return looks[(number - 1) % kEnvironmentScenes];
}

GameObject& Child(const std::string& name, GameObject* parent = nullptr)
{
    return GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

void Show(GameObject& object, engine::Mesh mesh, engine::MaterialRef material)
{
    object.AddComponent<engine::MeshFilter>(engine::Share(std::move(mesh)));
    object.AddComponent<engine::MeshRenderer>(std::move(material));
}

GameObject& Plane(const std::string& name, const Vec4& colour, float y)
{
    auto& plane = Child(name);
    plane.transform().SetPosition({0, y, 0});
    Show(plane, Art::Ground(colour), Art::Painted(name));
    return plane;
}

GameObject& Scenery(const std::string& name, int seed, const Look& look, const Vec3& at)
{
    auto& part = Child(name);
    part.transform().SetPosition(at);
    auto& trees = Child("Trees", &part);
    Show(trees, Art::TreeCluster(seed, 9, 120.f), Art::Painted("Trees"));
    auto& house = Child("Building", &part);
    house.transform().SetLocalPosition({seed % 2 == 0 ? 30.f : -30.f, 0, 20});
    Show(house, Art::Building({34, 22 + static_cast<float>(seed % 3) * 8, 26}, look.building), Art::Painted("Building"));
    return part;
}

}  // namespace

std::string EnvironmentSceneName(int number)
{
    if (number < 1 || number > kEnvironmentScenes) return {};
    return Manager::ToString(Manager::EnvironmentScene(number));
}

void BuildEnvironmentScene(int number)
{
    const Look& look = LookOf(number);

    auto& sun = Child("Sun");
    sun.transform().SetEulerAngles({55, -30, 0});
    auto& sunLight = sun.AddComponent<engine::Light>();
    sunLight.intensity = 0.9f;
    sunLight.castShadows = true;
    auto& ambient = Child("Ambient").AddComponent<engine::Light>();
    ambient.type = engine::LightType::Ambient;
    ambient.intensity = 0.45f;

    // The lot: a 10 x 10 square at scale 1, centred on x = 0; its collider's bounds are the lot's.
    auto& lot = Child("Plane");
    lot.transform().SetPosition({0, -4, 0});
    lot.AddComponent<engine::BoxCollider>().SetSize({10, 0, 10});
    {
        auto material = Art::Painted("Lot");
        material->SetMainTexture(Art::LotTexture());
        Show(lot, Art::LotSurface(), material);
    }
    auto& ground = Plane("Ground", look.ground, -4.2f);
    ground.AddComponent<engine::BoxCollider>().SetSize({10, 0, 10});
    auto& fence = Plane("Fence", look.fence, -4.4f);

    auto& sign = Child("ParkingSign");
    Show(sign, Art::ParkingSign(), Art::Painted("Sign"));
    auto& left = Scenery("LeftPart", 1, look, {-150, -4.2f, 0});
    auto& right = Scenery("RightPart", 2, look, {150, -4.2f, 0});
    auto& upper = Scenery("UpperPart", 3, look, {0, -4.2f, 200});
    auto& lower = Scenery("LowerPart", 4, look, {60, -4.2f, -200});
    auto& lowerLeft = Child("LowerPartLeft");
    lowerLeft.transform().SetPosition({-60, -4.2f, -160});
    Show(lowerLeft, Art::TreeCluster(5, 6, 20.f), Art::Painted("Trees"));
    auto& lowerRight = Child("LowerPartRight");
    lowerRight.transform().SetPosition({0, -4.2f, -160});
    Show(lowerRight, Art::TreeCluster(6, 6, 20.f), Art::Painted("Trees"));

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
    exit.transform().SetLocalPosition({17, 0, -20});
    auto& trigger = exit.AddComponent<engine::BoxCollider>();
    trigger.SetSize({40, 20, 10});
    trigger.SetCenter({0, 8, 0});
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
    cameraObject.transform().SetRotation(engine::math::Euler(60, 0, 0));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = glm::mix(look.fence, Vec4{0.6f, 0.8f, 0.95f, 1.f}, 0.6f);
    camera.farClipPlane = 2000.f;
    auto& fit = cameraObject.AddComponent<engine::CameraFit>();
    fit.margin = 0.02f;

    auto& board = Child("LevelGenerator");
    auto& generator = board.AddComponent<LevelGenerator>();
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
    generator.obstacleObjectParent = &obstacles;
    generator.carObjectParent = &cars;
    generator.movingObstacleParent = &pedestrians;
    generator.roadParent = &roads;
    board.AddComponent<GetCar>();
    board.AddComponent<RoadController>();
    board.AddComponent<UnblockCarAddWall>();
    board.AddComponent<GamePlayManager>();
    board.AddComponent<TouchDetectController>().mainCam = &camera;

    if (look.lamps) {
        auto& lamps = Child("Lamps").AddComponent<LightController>();
        lamps.blockPlane = &ground;
        lamps.sideLamp = Templates::kLamp;
    }
    if (look.rain) {
        auto& weather = Child("Weather");
        auto& rain = Child("Rain", &weather).AddComponent<engine::ParticleSystem>();
        auto& rings = Child("RainDropRing", &weather).AddComponent<engine::ParticleSystem>();
        auto& controller = weather.AddComponent<RainController>();
        controller.rain = &rain;
        controller.rainDropRing = &rings;
    }
}

std::vector<ThemeSelection::IconPart> EnvironmentIconModels(int number)
{
    if (number < 1 || number > kEnvironmentScenes) return {};
    const Look& look = LookOf(number);
    const auto at = [](Vec3 position, float yaw = 0.f, Vec3 scale = Vec3{1.f}) {
        return engine::MeshBuilder::Placement(position, engine::math::Euler(0, yaw, 0), scale);
    };
    const auto share = [](engine::Mesh mesh) { return engine::Share(std::move(mesh)); };
    std::vector<ThemeSelection::IconPart> parts;
    parts.push_back({share(Art::Ground(look.ground)), at({0, 0, 0}, 0, {9, 1, 9})});
    parts.push_back({share(Art::LotSurface()), at({6, 0.2f, 8}, 0, {5, 1, 5}), Art::LotTexture(), Vec4{1.f}, {5, 5}});
    const auto car = engine::Share(Art::CarBody(1, 3));
    for (int k = 0; k < 2; ++k)
        parts.push_back({car, at({-4.f + 20.f * static_cast<float>(k), 0.3f, 12.f - 6.f * static_cast<float>(k)}),
                         engine::TextureCache::Load("Car/CarTexture/CarTheme1_" + std::to_string(k * 2))});
    parts.push_back({share(Art::Building({26, 30, 22}, look.building)), at({-26, 0, -24})});
    parts.push_back({share(Art::TreeCluster(number, 5, 26.f)), at({26, 0, -26})});
    parts.push_back({share(Art::Ground(look.fence)), at({0, -0.3f, 0}, 0, {10, 1, 10})});
    if (look.lamps) parts.push_back({share(Art::Lamp()), at({-32, 0, 30}, 90)});
    return parts;
}

void RegisterEnvironmentScenes()
{
    for (int number = 1; number <= kEnvironmentScenes; ++number)
        engine::Engine::Get().RegisterScene(EnvironmentSceneName(number), [number] { BuildEnvironmentScene(number); });
}

}  // namespace GamePlay
