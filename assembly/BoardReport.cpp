/*
 * Describes the board now standing in the scene as one JSON object. DescribeBoard reads the live
 * objects and the settings held by the level generator and game manager, not the level file, so
 * the board has to be built before the call. Roads, walls and obstacles are told apart by the
 * asset key each object carries, while cars, walking figures and lamps are found through their
 * components. The small helpers turn vectors, placements and texture names into values for the
 * report and change nothing in the scene.
 */
#include "assembly/BoardReport.h"

#include <algorithm>

#include "assembly/BoardTemplates.h"
#include "flow/GameManager.h"
#include "level/LevelGenerator.h"
#include "level/LevelSelection.h"
#include "level/LightController.h"
#include "platform/render/CameraFit.h"
#include "platform/render/MeshRenderer.h"
#include "play/MovingObstacleController.h"
#include "play/VehicleController.h"
#include "themes/NotifyOnDestroy.h"

namespace GamePlay {

using engine::Json;
using engine::Vec3;

namespace {

Json Vector(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Euler angles rounded to whole degrees in [0, 360), as a designer reads them.
Json Angles(const Vec3& degrees)
{
    Json out = Json::array();
    for (int i = 0; i < 3; ++i) {
        // Keeps two decimals: 12.344 becomes 12.34. Rounding comes before the wrap so that
        // 359.999, which rounds to 360, still ends as 0.
        float a = std::round(degrees[i] * 100.f) / 100.f;
        if (a >= 360.f) a -= 360.f;
        // One turn is added at most, so -90 becomes 270, but an angle below -360 would stay
        // negative.
        if (a < 0.f) a += 360.f;
        out.push_back(a);
    }
    return out;
}

std::string KeyOf(const engine::GameObject& object)
{
    // An object without this component gives an empty key, which DescribeBoard takes as "not a
    // board piece" and skips.
    auto* notifier = object.GetComponent<AddressableManager::NotifyOnDestroy>();
    return notifier ? notifier->AssetReference.RuntimeKey() : std::string{};
}

Json Placement(const engine::GameObject& object)
{
    return Json{{"position", Vector(object.transform().position())}, {"rotation", Angles(object.transform().eulerAngles())}};
}

std::string TextureName(const engine::GameObject& car)
{
    auto* renderer = car.GetComponent<engine::MeshRenderer>();
    // A car lacking a renderer, material or texture yields an empty name, and TextureIndex then
    // reports -1.
    if (!renderer || !renderer->sharedMaterial() || !renderer->sharedMaterial()->mainTexture()) return {};
    return renderer->sharedMaterial()->mainTexture()->name();
}

// "Car/CarTexture/CarTheme1_3" -> 3.
int TextureIndex(const engine::GameObject& car)
{
    const std::string name = TextureName(car);
    // Searches from the end because only the last underscore comes before the number: "A_1_12"
    // gives 12. Text that isn't a number after it gives 0, so -1 means no underscore at all.
    const auto underscore = name.rfind('_');
    return underscore == std::string::npos ? -1 : std::atoi(name.c_str() + underscore + 1);
}

}  // namespace

Json DescribeBoard()
{
    // Both singletons are dereferenced unchecked, as is the generator's plane below: calling this
    // without a loaded game scene is invalid.
    LevelGenerator& generator = *LevelGenerator::Instance();
    Manager::GameManager& game = *Manager::GameManager::Instance;
    const bool unblock = game.challengeType == Manager::CurrentChallengeType::UnblockChallenge;
    Json board;
    // The mode is the game manager's challenge type as text; the same value decides below whether
    // a car can be marked as unique.
    board["mode"] = Manager::ToString(game.challengeType);
    // A file named on the command line may hold any bytes.
    board["resourcePath"] = engine::ValidUtf8(generator.selectedPath);
    board["file"] = engine::ValidUtf8(generator.selectedFile);
    board["rotateType"] = generator.rotateType == RotateType::Reverse ? "Reverse" : "Default";
    const engine::Bounds lot = generator.Get_PlaneBound();
    board["lot"] = Json{{"min", Vector(lot.min())}, {"max", Vector(lot.max())}};
    board["planeScale"] = Vector(generator.plane->transform().localScale());
    // The ground and fence planes are optional. When one is missing its key is left out, so
    // readers must not count on it.
    if (generator.blockPlane) board["groundScale"] = Vector(generator.blockPlane->transform().localScale());
    if (generator.fenceplane) board["fenceScale"] = Vector(generator.fenceplane->transform().localScale());
    Json points = Json::array();
    for (const Vec3& p : generator.Get_PathPoints()) points.push_back(Vector(p));
    board["pathPoints"] = points;

    Json roads = Json::array(), walls = Json::array(), corners = Json::array(), obstacles = Json::array();
    for (engine::GameObject* object : engine::AllGameObjects()) {
        // Objects waiting to be destroyed can still be in the list, and without this test pieces
        // of a board being cleared would be reported too.
        if (object->pendingDestroy || object->destroyed()) continue;
        const std::string key = KeyOf(*object);
        if (key.empty()) continue;
        const auto road = std::find(std::begin(Templates::kRoad), std::end(Templates::kRoad), key);
        if (road != std::end(Templates::kRoad)) {
            Json piece = Placement(*object);
            // The type is the key's position in kRoad: a match with the third entry gives 2.
            // Reordering that table changes the numbers in the report.
            piece["type"] = static_cast<int>(road - std::begin(Templates::kRoad));
            roads.push_back(piece);
        } else if (key == Templates::kWall) {
            walls.push_back(Placement(*object));
        } else if (key == Templates::kWallCorner) {
            corners.push_back(Placement(*object));
        } else if (key.rfind("Prefab/Obstacle/", 0) == 0) {
            // Obstacles are matched by the start of their key, so the full key is stored to tell
            // which one it is.
            Json obstacle = Placement(*object);
            obstacle["template"] = key;
            obstacles.push_back(obstacle);
        }
    }
    board["roads"] = roads;
    board["walls"] = walls;
    board["wallCorners"] = corners;
    board["obstacles"] = obstacles;

    Json cars = Json::array();
    std::vector<VehicleController*> sorted = engine::FindObjectsOfType<VehicleController>();
    // Compares names as numbers, so car "2" comes before "10", which text order would reverse. A
    // name that doesn't start with a number counts as 0, and equal numbers come in no fixed order.
    std::sort(sorted.begin(), sorted.end(),
              [](auto* a, auto* b) { return std::atoi(a->name().c_str()) < std::atoi(b->name().c_str()); });
    for (VehicleController* car : sorted) {
        const int index = std::atoi(car->name().c_str());
        const int texture = TextureIndex(car->gameObject());
        // The class is the key's part after the last slash: "a/b" gives "b". With no slash, rfind
        // returns npos, adding 1 wraps to 0, and the whole key is kept. The unique flag tests the
        // challenge data before reading trueCarIndex, so it is false in other modes.
        Json entry{{"index", index},
                   {"name", car->name()},
                   {"position", Vector(car->transform().position())},
                   {"orientation", car->Get_CurrentOrientation() == VehicleOrientation::Horizontal ? "Horizontal" : "Verticle"},
                   {"class", KeyOf(car->gameObject()).substr(KeyOf(car->gameObject()).rfind('/') + 1)},
                   {"carNumber", car->carNumber},
                   {"texture", texture},
                   {"textureName", TextureName(car->gameObject())},
                   {"uniqueMaterial",
                    unblock && generator._UnblockCarChallengeData && index == generator._UnblockCarChallengeData->trueCarIndex},
                   {"state", ToString(car->Get_Current_CarState())}};
        cars.push_back(entry);
    }
    board["cars"] = cars;

    Json paths = Json::array();
    // One list per figure, kept even when it has no points, so the number of lists equals the
    // number of figures.
    for (auto* figure : engine::FindObjectsOfType<MovingObstacleController>()) {
        Json path = Json::array();
        for (const Vec3& p : figure->_listPathData) path.push_back(Vector(p));
        paths.push_back(path);
    }
    board["pedestrianPaths"] = paths;

    Json lamps = Json::array();
    // Each direct child of the light controller counts as a lamp. Without a controller the array
    // is written empty, unlike the camera entry, which is left out when there is no camera fit.
    if (auto* lights = LightController::Instance())
        for (engine::Transform* lamp : lights->transform().children()) lamps.push_back(Vector(lamp->position()));
    board["lamps"] = lamps;

    if (generator.cameraFit) {
        board["camera"] = Json{{"mainAreaWidth", generator.cameraFit->mainAreaWidth},
                               {"mainAreaHeight", generator.cameraFit->mainAreaHeight},
                               {"horizontalFov", generator.cameraFit->horizontalFov},
                               {"framingWidth", generator._cameraHorizontalFov}};
    }
    board["targetMoves"] = game.targetMoves;
    board["targetTime"] = game.targetTime;
    board["reward"] = game.levelOrChallengeCompleteReward;
    return board;
}

}  // namespace GamePlay
