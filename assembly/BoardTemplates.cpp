/*
 * Builds the objects a board is made of, with one builder per kind of object, and registers each
 * builder under a string key. A builder receives a root object and gives it the tag, layer,
 * colliders, meshes and play components its kind needs, adding child objects where a part must
 * move or be placed separately. RegisterBoardTemplates connects keys to builders, and for the
 * pieces that the spawner template refers to it also enters the key in the asset catalogue. The
 * spawner's lists and the registration loops form their keys with the same helpers and must cover
 * the same ranges.
 */
#include "assembly/BoardTemplates.h"

#include "level/BoardArt.h"
#include "level/BoardGeometry.h"
#include "level/CarArt.h"
#include "level/FigureWalk.h"
#include "platform/assets/Assets.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ParticleSystem.h"
#include "play/MovingObstacleController.h"
#include "play/VehicleController.h"
#include "play/VehicleMovementCheck.h"
#include "themes/CarSpawner.h"
#include "themes/CarThemeParts.h"
#include "themes/CarTrailSpawner.h"
#include "themes/CharecterSpawner.h"
#include "themes/EnvironmentObjectSpawner.h"
#include "themes/RoadSpawner.h"
#include "themes/ThemeCardTemplates.h"
#include "themes/ThemeItemSpawner.h"

namespace GamePlay {

using engine::GameObject;
using engine::Vec3;
namespace geo = Geometry;

// Obstacle kinds count from 0 while their keys count from 1, so kind 0 becomes
// "Prefab/Obstacle/Obstacle1". Pedestrian and trail themes already count from 1 and go into the
// key unchanged.
std::string Templates::Obstacle(int kind) { return "Prefab/Obstacle/Obstacle" + std::to_string(kind + 1); }
std::string Templates::Charecter(int theme) { return "Prefab/Charecter/Charecter" + std::to_string(theme); }
std::string Templates::Trail(int theme) { return "Prefab/Trail/Trail" + std::to_string(theme); }

namespace {

// The bump effect grows and fades out quickly.
class BumpPuff : public engine::Component {
public:
    void Start() override
    {
        // The start size has to be set before the tween begins, because the tween grows from the
        // current scale to 1.3 in 0.35 seconds. OutBack overshoots the target briefly before
        // settling, and the link ties the tween to this object's lifetime.
        transform().SetLocalScale(Vec3{0.3f});
        engine::tween::Scale(transform(), 1.3f, 0.35f).Ease(engine::tween::Ease::OutBack).Link(gameObject());
    }
};

// The marked car's badge bobs and turns over it, so it catches the eye.
class BadgeBob : public engine::Component {
public:
    void Update() override
    {
        time_ += engine::Time::deltaTime();
        // The height swings 1.2 either side of base, from 14.8 to 17.2 with the default 16, and
        // one swing takes 2π/3, about 2.1 seconds. The whole local position is rewritten on each
        // update, so an offset set elsewhere on this object would be lost.
        transform().SetLocalPosition({0.f, base + std::sin(time_ * 3.f) * 1.2f, 0.f});
    }
    float base = 16.f;

private:
    float time_ = 0.f;
};

void Show(GameObject& object, engine::Mesh mesh, engine::MaterialRef material)
{
    object.AddComponent<engine::MeshFilter>(engine::Share(std::move(mesh)));
    object.AddComponent<engine::MeshRenderer>(std::move(material));
}

// Returns the collider so that a caller can go on configuring it, as the pedestrian builder does
// to make its box a trigger.
engine::BoxCollider& Box(GameObject& object, const Vec3& size, const Vec3& center)
{
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    return box;
}

void BuildCar(GameObject& root, int cells)
{
    root.SetTag("Vehicle");
    root.SetLayer(engine::Layers::Obstacle);
    // The box lies lengthwise along local Z and grows with the number of cells; width and height
    // are the same for every car.
    Box(root, {geo::kCarWidth, geo::kCarHeight, geo::CarLength(cells)}, {0, geo::kCarColliderCentreY, 0});
    // The theme's body and colour arrive with the board; theme 1 stands in until then.
    const auto mesh = ThemeSelection::CarThemeParts::Mesh(Art::CarMeshName(1, cells));
    root.AddComponent<engine::MeshFilter>(mesh);
    root.AddComponent<engine::MeshRenderer>(ThemeSelection::CarThemeParts::Material(Art::kCarMaterial));
    auto& car = root.AddComponent<VehicleController>();
    root.AddComponent<VehicleMovementCheck>();
    auto& trail = GameObject::Create("TrailPoint", &root.transform());
    // Half a car length back along Z puts the point at the rear end of the collider, whatever the
    // car's size.
    trail.transform().SetLocalPosition({0, 0.5f, -geo::CarLength(cells) / 2});
    car.trailTransform = &trail;
}

void BuildRoad(GameObject& root, int type)
{
    root.SetTag("Road");
    // Tall enough that the free-path rays meet it, and sunk below the lot so the picking ray
    // over the lot's edge passes above it.
    const float h = geo::kRoadColliderHeight;
    // Subtracting h / 2 fixes the top of the box at 5 above the car collider's centre, so changing
    // the collider height moves only its underside.
    const float y = geo::kCarColliderCentreY + 5.f - h / 2;
    if (type == 0) {
        // The collider's centre is half a piece back, so the box covers Z from -kRoadPieceLength
        // to 0 and the piece's origin sits at its front edge. The corner below likewise has its
        // origin at one corner of its square, reaching toward +X and -Z.
        Box(root, {geo::kRoadWidth, h, geo::kRoadPieceLength}, {0, y, -geo::kRoadPieceLength / 2});
        Show(root, Art::RoadStraight(), nullptr);
    } else {
        Box(root, {geo::kRoadWidth, h, geo::kRoadWidth}, {geo::kRoadWidth / 2, y, -geo::kRoadWidth / 2});
        // Types 1 and 2 share the same collider; only type 2, the exit corner, asks for the other
        // mesh.
        Show(root, Art::RoadCorner(type == 2), nullptr);
    }
}

void BuildBlock(GameObject& root, const std::string& tag, engine::Mesh mesh, const std::string& material)
{
    root.SetTag(tag);
    root.SetLayer(engine::Layers::Obstacle);
    // Raising the centre by half the height makes the box stand on the root's origin, so a block
    // placed at ground height is not half buried.
    Box(root, {geo::kBlockSize, geo::kBlockHeight, geo::kBlockSize}, {0, geo::kBlockHeight / 2, 0});
    Show(root, std::move(mesh), Art::Outlined(material, 0.45f));
}

void BuildCharecter(GameObject& root, int theme)
{
    root.SetTag("MovingObstacle");
    root.SetLayer(kPedestrianLayer);
    // As a trigger the box reports contact without pushing cars aside, and with gravity off the
    // body does not fall while the walker moves it.
    Box(root, {6.f, 12.f, 6.f}, {0, 6.f, 0}).SetIsTrigger(true);
    root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& walker = root.AddComponent<MovingObstacleController>();
    walker._pathEndAnimation = Art::FigureHops(theme) ? MovingObstacleController::PathEndAnimation::Jump
                                                      : MovingObstacleController::PathEndAnimation::Normal;
    auto& model = GameObject::Create("Model", &root.transform());
    // The layer is set on the model and again on each limb, so that every drawn part matches the
    // root and not just the object that holds the collider.
    model.SetLayer(kPedestrianLayer);
    // Drawn a little larger than its contact box so a figure reads clearly from the camera's height.
    model.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    const auto material = Art::Outlined("Figure", 0.3f);
    Show(model, Art::FigureBody(theme), material);
    auto& walk = root.AddComponent<FigureWalk>();
    walk.model = &model;
    // One leg mesh and one arm mesh are shared by both sides; only the joint position differs
    // between left and right. Each limb's origin is placed at its hip or shoulder, and FigureWalk
    // receives pointers to the limbs and to the model.
    const auto leg = engine::Share(Art::FigureLeg(theme)), arm = engine::Share(Art::FigureArm(theme));
    for (int side = 0; side < 2; ++side) {
        auto limb = [&](const char* name, const engine::MeshRef& mesh, const Vec3& joint) -> GameObject& {
            auto& part = GameObject::Create(name, &model.transform());
            part.SetLayer(kPedestrianLayer);
            part.transform().SetLocalPosition(joint);
            part.AddComponent<engine::MeshFilter>(mesh);
            part.AddComponent<engine::MeshRenderer>(material);
            return part;
        };
        walk.legs[side] = &limb(side == 0 ? "LegL" : "LegR", leg, Art::FigureHip(theme, side == 0));
        walk.arms[side] = &limb(side == 0 ? "ArmL" : "ArmR", arm, Art::FigureShoulder(theme, side == 0));
    }
}

void BuildTrail(GameObject& root, int theme) { Art::DressTrail(root.AddComponent<engine::ParticleSystem>(), theme); }

void BuildMarkedCarBadge(GameObject& root)
{
    // The badge is a child because BadgeBob overwrites its local position on every update; the
    // root stays free to be placed.
    auto& badge = GameObject::Create("Badge", &root.transform());
    Show(badge, Art::MarkedCarBadge(), Art::Outlined("Badge", 0.3f));
    badge.AddComponent<BadgeBob>();
    // Bright whatever the world's light.
    badge.GetComponent<engine::MeshRenderer>()->castShadows = false;
}

void BuildSpawner(GameObject& root)
{
    using namespace AddressableManager;
    auto& cars = root.AddComponent<CarSpawner>();
    for (const auto& key : Templates::kCar) cars.carReferences.emplace_back(key);
    auto& trails = root.AddComponent<CarTrailSpawner>();
    // Themes are added in order from 1, so theme t ends up at index t - 1. Obstacles below start
    // from kind 0, so there the index equals the kind.
    for (int t = 1; t <= Art::kTrailThemes; ++t) trails.carTrailReference.emplace_back(Templates::Trail(t));
    auto& figures = root.AddComponent<CharecterSpawner>();
    for (int t = 1; t <= Art::kCharecterThemes; ++t) figures.charecterReferences.emplace_back(Templates::Charecter(t));
    auto& environment = root.AddComponent<EnvironmentObjectSpawner>();
    for (int k = 0; k < Art::ObstacleKinds(); ++k) environment.environmentObjects.emplace_back(Templates::Obstacle(k));
    environment.wallAssetReference = Templates::kWall;
    environment.wallCornerAssetReference = Templates::kWallCorner;
    auto& roads = root.AddComponent<RoadSpawner>();
    for (const auto& key : Templates::kRoad) roads.roadReference.emplace_back(key);
    auto& cards = root.AddComponent<ThemeItemSpawner>();
    cards.carThemeItem = ThemeSelection::CardTemplate(ThemeSelection::ItemType::Car);
    cards.environmentThemeItem = ThemeSelection::CardTemplate(ThemeSelection::ItemType::Environment);
    cards.roadThemeItem = ThemeSelection::CardTemplate(ThemeSelection::ItemType::Road);
    cards.trailThemeItem = ThemeSelection::CardTemplate(ThemeSelection::ItemType::Trail);
    cards.charecterThemeItem = ThemeSelection::CardTemplate(ThemeSelection::ItemType::Charecter);
}

}  // namespace

void RegisterBoardTemplates()
{
    Art::RegisterCarThemes();
    Art::RegisterRoadTextures();
    auto& engine = engine::Engine::Get();
    auto& catalogue = engine::Assets::Catalogue();
    // Registers the builder and the catalogue entry under one key, so that the two cannot drift
    // apart. The builders passed in capture their loop values by copy, since they must not depend
    // on a loop variable that has ended.
    auto add = [&](const std::string& key, engine::Engine::TemplateBuilder builder, std::vector<std::string> labels = {}) {
        engine.RegisterTemplate(key, std::move(builder));
        catalogue.AddTemplate(key, std::move(labels));
    };

    // Index 0 makes the three-cell car, matching its key "Prefab/Car/X3", and index 2 the
    // five-cell one.
    for (int i = 0; i < 3; ++i) add(Templates::kCar[i], [cells = i + 3](GameObject& root) { BuildCar(root, cells); });
    for (int i = 0; i < 3; ++i) add(Templates::kRoad[i], [i](GameObject& root) { BuildRoad(root, i); });
    add(Templates::kWall, [](GameObject& root) { BuildBlock(root, "Wall", Art::Wall(), "Wall"); });
    add(Templates::kWallCorner, [](GameObject& root) { BuildBlock(root, "Wall", Art::WallCorner(), "Wall"); });
    for (int k = 0; k < Art::ObstacleKinds(); ++k)
        add(Templates::Obstacle(k), [k](GameObject& root) {
            // The tag is what sets a moveable obstacle apart from a fixed one here; collider,
            // layer and material are the same for both.
            BuildBlock(root, Art::ObstacleIsMoveable(k) ? "Moveable" : "Untagged", Art::Obstacle(k), "Obstacle");
        });
    for (int t = 1; t <= Art::kCharecterThemes; ++t)
        add(Templates::Charecter(t), [t](GameObject& root) { BuildCharecter(root, t); });
    for (int t = 1; t <= Art::kTrailThemes; ++t) add(Templates::Trail(t), [t](GameObject& root) { BuildTrail(root, t); });
    add(Templates::kSpawner, BuildSpawner, {Templates::kSpawnerLabel});

    // From here on the templates go to the engine alone, so they can be created by key but have no
    // catalogue entry.
    engine.RegisterTemplate(Templates::kLamp, [](GameObject& root) { Show(root, Art::Lamp(), Art::Outlined("Lamp", 0.3f)); });
    engine.RegisterTemplate(Templates::kRoadArrow, [](GameObject& root) {
        Show(root, Art::RoadArrow(), Art::Painted("RoadArrow"));
        root.GetComponent<engine::MeshRenderer>()->castShadows = false;
    });
    engine.RegisterTemplate(Templates::kMarkedCarBadge, BuildMarkedCarBadge);
    engine.RegisterTemplate(Templates::kGapLight, [](GameObject& root) {
        Show(root, Art::GapLight(), Art::Painted("GapLight"));
        root.GetComponent<engine::MeshRenderer>()->castShadows = false;
    });
    engine.RegisterTemplate(Templates::kCollisionParticle, [](GameObject& root) {
        Show(root, Art::BumpPuff(), Art::Painted("Puff"));
        root.AddComponent<BumpPuff>();
    });
}

}  // namespace GamePlay
