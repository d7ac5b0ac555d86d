#include "assembly/BoardTemplates.h"

#include "level/BoardArt.h"
#include "level/BoardGeometry.h"
#include "level/FigureWalk.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/tween/Tweens.h"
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

std::string Templates::Obstacle(int kind) { return "Prefab/Obstacle/Obstacle" + std::to_string(kind + 1); }
std::string Templates::Charecter(int theme) { return "Prefab/Charecter/Charecter" + std::to_string(theme); }
std::string Templates::Trail(int theme) { return "Prefab/Trail/Trail" + std::to_string(theme); }

namespace {

// The bump effect grows and fades out quickly.
class BumpPuff : public engine::Component {
public:
    void Start() override
    {
        transform().SetLocalScale(Vec3{0.3f});
        engine::tween::Scale(transform(), 1.3f, 0.35f).Ease(engine::tween::Ease::OutBack).Link(gameObject());
    }
};

void Show(GameObject& object, engine::Mesh mesh, engine::MaterialRef material)
{
    object.AddComponent<engine::MeshFilter>(engine::Share(std::move(mesh)));
    object.AddComponent<engine::MeshRenderer>(std::move(material));
}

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
    Box(root, {geo::kCarWidth, geo::kCarHeight, geo::CarLength(cells)}, {0, geo::kCarColliderCentreY, 0});
    // The theme's body and colour arrive with the board; theme 1 stands in until then.
    const auto mesh = ThemeSelection::CarThemeParts::Mesh("CarTheme1_X" + std::to_string(cells));
    root.AddComponent<engine::MeshFilter>(mesh);
    root.AddComponent<engine::MeshRenderer>(ThemeSelection::CarThemeParts::Material("CarBody"));
    auto& car = root.AddComponent<VehicleController>();
    root.AddComponent<VehicleMovementCheck>();
    auto& trail = GameObject::Create("TrailPoint", &root.transform());
    trail.transform().SetLocalPosition({0, 0.5f, -geo::CarLength(cells) / 2});
    car.trailTransform = &trail;
}

void BuildRoad(GameObject& root, int type)
{
    root.SetTag("Road");
    // Tall enough that the free-path rays meet it, and sunk below the lot so the picking ray
    // over the lot's edge passes above it.
    const float h = geo::kRoadColliderHeight;
    const float y = geo::kCarColliderCentreY + 5.f - h / 2;
    if (type == 0) {
        Box(root, {geo::kRoadWidth, h, geo::kRoadPieceLength}, {0, y, -geo::kRoadPieceLength / 2});
        Show(root, Art::RoadStraight(), nullptr);
    } else {
        Box(root, {geo::kRoadWidth, h, geo::kRoadWidth}, {geo::kRoadWidth / 2, y, -geo::kRoadWidth / 2});
        Show(root, Art::RoadCorner(type == 2), nullptr);
    }
}

void BuildBlock(GameObject& root, const std::string& tag, engine::Mesh mesh, const std::string& material)
{
    root.SetTag(tag);
    root.SetLayer(engine::Layers::Obstacle);
    Box(root, {geo::kBlockSize, geo::kBlockHeight, geo::kBlockSize}, {0, geo::kBlockHeight / 2, 0});
    Show(root, std::move(mesh), Art::Painted(material));
}

void BuildCharecter(GameObject& root, int theme)
{
    root.SetTag("MovingObstacle");
    root.SetLayer(kPedestrianLayer);
    Box(root, {6.f, 12.f, 6.f}, {0, 6.f, 0}).SetIsTrigger(true);
    root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& walker = root.AddComponent<MovingObstacleController>();
    // Every other theme hops at the ends of its path.
    walker._pathEndAnimation =
        theme % 2 == 0 ? MovingObstacleController::PathEndAnimation::Jump : MovingObstacleController::PathEndAnimation::Normal;
    auto& model = GameObject::Create("Model", &root.transform());
    model.SetLayer(kPedestrianLayer);
    // Drawn a little larger than its contact box so a figure reads clearly from the camera's height.
    model.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    Show(model, Art::Figure(theme), Art::Painted("Figure"));
    root.AddComponent<FigureWalk>().model = &model;
}

void BuildSpawner(GameObject& root)
{
    using namespace AddressableManager;
    auto& cars = root.AddComponent<CarSpawner>();
    for (const auto& key : Templates::kCar) cars.carReferences.emplace_back(key);
    auto& trails = root.AddComponent<CarTrailSpawner>();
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
    auto add = [&](const std::string& key, engine::Engine::TemplateBuilder builder, std::vector<std::string> labels = {}) {
        engine.RegisterTemplate(key, std::move(builder));
        catalogue.AddTemplate(key, std::move(labels));
    };

    for (int i = 0; i < 3; ++i) add(Templates::kCar[i], [cells = i + 3](GameObject& root) { BuildCar(root, cells); });
    for (int i = 0; i < 3; ++i) add(Templates::kRoad[i], [i](GameObject& root) { BuildRoad(root, i); });
    add(Templates::kWall, [](GameObject& root) { BuildBlock(root, "Wall", Art::Wall(), "Wall"); });
    add(Templates::kWallCorner, [](GameObject& root) { BuildBlock(root, "Wall", Art::WallCorner(), "Wall"); });
    for (int k = 0; k < Art::ObstacleKinds(); ++k)
        add(Templates::Obstacle(k), [k](GameObject& root) {
            BuildBlock(root, Art::ObstacleIsMoveable(k) ? "Moveable" : "Untagged", Art::Obstacle(k), "Obstacle");
        });
    for (int t = 1; t <= Art::kCharecterThemes; ++t)
        add(Templates::Charecter(t), [t](GameObject& root) { BuildCharecter(root, t); });
    for (int t = 1; t <= Art::kTrailThemes; ++t)
        add(Templates::Trail(t), [t](GameObject& root) { Show(root, Art::Trail(t), Art::Painted("Trail")); });
    add(Templates::kSpawner, BuildSpawner, {Templates::kSpawnerLabel});

    engine.RegisterTemplate(Templates::kLamp, [](GameObject& root) { Show(root, Art::Lamp(), Art::Painted("Lamp")); });
    engine.RegisterTemplate(Templates::kCollisionParticle, [](GameObject& root) {
        Show(root, Art::BumpPuff(), Art::Painted("Puff"));
        root.AddComponent<BumpPuff>();
    });
}

}  // namespace GamePlay
