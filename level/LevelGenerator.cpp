/*
 * Builds a playable board in one coroutine, Generate_Level, from choosing and reading the level
 * file to removing the loading overlay. Each step places its part and then waits, for spawned
 * copies or for time to pass, because later steps use what earlier ones put on the board.
 * _levelData, the lot's scale and the bounds taken from its collider drive nearly all placement,
 * so they are settled before anything is placed. The remaining methods serve that coroutine or are
 * called during play for camera, hints and effects.
 */
#include "level/LevelGenerator.h"

#include <cmath>
#include <stdexcept>

#include "flow/ChallengeDataManager.h"
#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/GeneralDataManager.h"
#include "level/GetCar.h"
#include "level/LevelFile.h"
#include "level/LevelSelection.h"
#include "level/LightController.h"
#include "level/PathPoints.h"
#include "level/RoadController.h"
#include "level/UnblockCarAddWall.h"
#include "platform/assets/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CameraFit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "play/FirstLevelTutorial.h"
#include "play/GamePlayController.h"
#include "play/GamePlayManager.h"
#include "play/HintController.h"
#include "play/TouchDetectController.h"
#include "play/VehicleController.h"
#include "themes/CarSpawner.h"
#include "themes/CharecterSpawner.h"
#include "themes/EnvironmentObjectSpawner.h"
#include "themes/RoadSpawner.h"
#include "themes/ThemeSavedDataManager.h"

namespace GamePlay {

using engine::Vec3;
using Manager::CurrentChallengeType;
using Manager::GameManager;

namespace {

// Throws instead of returning null, so callers can use the reference without a test.
GameManager& Game()
{
    if (GameManager* game = GameManager::Instance.get()) return *game;
    throw engine::NullReferenceError("The board needs the game manager");
}

// An unset root gives an empty list, so a scene without some part needs no special case. With
// skipMoveable set, objects that IsMoveAble accepts are left out and do not get marked as static.
std::vector<engine::GameObject*> RenderersUnder(const engine::Ref<engine::GameObject>& root, bool skipMoveable)
{
    std::vector<engine::GameObject*> objects;
    if (!root) return objects;
    for (auto* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (!skipMoveable || !LevelGenerator::IsMoveAble(renderer->gameObject())) objects.push_back(&renderer->gameObject());
    return objects;
}

}  // namespace

void LevelGenerator::Start() { construction = StartCoroutine(Generate_Level()); }

engine::Routine LevelGenerator::WaitForSpawners(bool cars, bool roads, bool environment)
{
    // The loader makes copies a frame after their template has loaded, so the steps wait for the
    // copies too: the next step counts on every copy being there.
    auto settled = [cars, roads, environment] {
        using namespace AddressableManager;
        // The spawners are looked up again at each poll, so one that appears or goes away while
        // waiting is noticed.
        auto* c = CarSpawner::Instance();
        auto* r = RoadSpawner::Instance();
        auto* e = EnvironmentObjectSpawner::Instance();
        // A kind that was not asked for, or whose spawner does not exist, counts as settled.
        return (!cars || !c || (c->CheckAllLoaded() && !c->CopiesPending())) &&
               (!roads || !r || (r->CheckAllLoaded() && !r->CopiesPending())) &&
               (!environment || !e || (e->CheckAllLoaded() && !e->CopiesPending()));
    };
    auto wait = engine::WaitUntil(settled);
    co_await wait;
}

// Runs the numbered steps in order. stepReached is set at the start of each step, so after a stop
// it tells which step was under way; boardReady turns true only at the very end.
engine::Routine LevelGenerator::Generate_Level()
{
    using engine::WaitForSeconds;
    // 1. Spawners.
    stepReached = 1;
    engine::Assets::ReleaseUnused();
    // The spawners are loaded only when none exist yet; otherwise the ones already there are used
    // again.
    if (!AddressableManager::CarSpawner::Exists()) {
        auto load = engine::Assets::LoadAssetsAsync<engine::Asset>("Spawner");
        load.Completed([](const engine::AsyncHandle<std::vector<engine::Asset>>& done) {
            if (!done.Succeeded() || done.Result().empty()) return;
            engine::Assets::InstantiateAsync(done.Result().front(), Vec3{0.f}, engine::math::Identity());
        });
        // Capturing `load` by reference works because it lives in the coroutine's frame, which
        // stays alive while the coroutine is suspended.
        co_await engine::WaitUntil([&load] { return load.IsDone(); });
        // Wait for the copy too: every later step talks to the spawners it carries.
        co_await engine::WaitUntil([] { return AddressableManager::CarSpawner::Exists(); });
        // Released only after the spawners exist, since their copy is made from the loaded asset.
        engine::Assets::Release(load);
    }
    // 2. Car theme; what an earlier board left.
    stepReached = 2;
    // The theme must be in place before step 15, where SetCarData takes each car's mesh and
    // material from it.
    GetCar::Instance()->Set_Car_Data();
    Clear_level();
    co_await WaitForSeconds(0.1f);

    // 3. Lot and camera.
    stepReached = 3;
    GameManager& game = Game();
    // A board pinned to one mode (the --board option) plays in that mode, whatever the flow asked for.
    if (pinnedChallengeType) game.challengeType = *pinnedChallengeType;
    const CurrentChallengeType mode = game.challengeType;
    // Also sets rotateType and the file names. It has to come before CalculateReward, which counts
    // entries in _levelData.
    _levelData = GetLevelData();
    game.levelOrChallengeCompleteReward = CalculateReward();
    const Float_Vector& s = _levelData.PlaneScale;
    plane->transform().SetLocalScale({s.x, s.y, s.z});
    {
        // Only the height changes; x and z stay as the scene has them.
        const Vec3 p = plane->transform().position();
        plane->transform().SetPosition({p.x, offSetInY, p.z});
    }
    // One cell more on each axis leaves half a cell on every side for the wall ring, the same
    // margin that CheckUnblockChallenge allows.
    if (mode == CurrentChallengeType::UnblockChallenge)
        plane->transform().SetLocalScale(plane->transform().localScale() + Vec3{1.f});
    if (blockPlane) blockPlane->transform().SetLocalScale({s.x + 10, s.y + 10, s.z + 10});
    // Sized from the block plane, so it follows that one. A PlaneScale.z of 12 gives b = 22 and a
    // fence plane of 42 by 32.
    if (fenceplane && blockPlane) {
        const float b = blockPlane->transform().localScale().z;
        fenceplane->transform().SetLocalScale({b + 20, 1, b + 10});
    }
    Set_Camera(plane->transform().localScale());
    // Has to follow Set_Camera, which overwrites horizontalFov.
    if (cameraFit) cameraFit->horizontalFov += zoomSize;
    co_await WaitForSeconds(0.1f);

    // 4. Obstacles.
    stepReached = 4;
    // Unblock challenges carry no wall data; their wall ring is added in step 16.
    if (mode != CurrentChallengeType::UnblockChallenge) Add_Obstacle(*plane, _levelData);
    co_await WaitForSpawners(false, false, true);

    // 5. Path points.
    stepReached = 5;
    // Read after the lot has its final scale. The roads and scenery below are placed from these
    // same bounds.
    const engine::Bounds bounds = Get_PlaneBound();
    const Vec3 min = bounds.min(), max = bounds.max();
    _pathPoints = BuildPathPoints(min, max, plane->transform().localScale());
    co_await engine::WaitForEndOfFrame{};

    // 6 to 11. The road ring, one side at a time.
    RoadController& road = *RoadController::Instance();
    const float roadWidth = road.roadWidth;
    stepReached = 6;
    // The side roads are centred half a road width outside the lot: with a width of 30, at 15
    // beyond max.x here and 15 before min.x below.
    road.LeftOrRightRoadAdd(bounds, max.x + roadWidth * 0.5f);
    co_await WaitForSpawners(false, true, false);
    stepReached = 7;
    road.LeftOrRightRoadAdd(bounds, min.x - roadWidth * 0.5f);
    co_await WaitForSpawners(false, true, false);
    stepReached = 8;
    // The two z values are not mirror images: this one lies a full road width past the lot, the
    // lower one on the lot's edge. For a lot from -60 to 60 and a width of 30 they are 90 and -60.
    road.UpOrDownRoadAdd(bounds, max.z + roadWidth);
    co_await WaitForSpawners(false, true, false);
    stepReached = 9;
    road.UpOrDownRoadAdd(bounds, min.z);
    co_await WaitForSpawners(false, true, false);
    stepReached = 10;
    road.Out_Road(bounds, min.x - roadWidth * 0.5f);
    co_await WaitForSpawners(false, true, false);
    stepReached = 11;
    road.Add_Road_Corner(bounds);
    // The arrows need the path points made in step 5.
    road.Add_Direction_Arrows(_pathPoints, Get_RoadParent());
    co_await WaitForSpawners(false, true, false);

    // 12. Lamps.
    stepReached = 12;
    if (auto* lamps = LightController::Instance()) {
        lamps->SetLamp();
        co_await engine::WaitForEndOfFrame{};
    }
    co_await WaitForSeconds(0.1f);

    // 13. Pedestrians.
    stepReached = 13;
    // A single point is no path to walk. The single path is first put in walking order, while
    // grouped paths keep the order of the file. Both lists are empty in unblock challenges, so
    // nothing is spawned there.
    if (_levelData.MovingObstaclePath.size() >= 2) Add_MovingObstacle(Set_According_Single_Path(_levelData.MovingObstaclePath));
    for (const auto& path : Group_Paths(_levelData, selectedFile)) Add_MovingObstacle(path);
    co_await WaitForSeconds(0.1f);

    // 14. Scenery around the lot.
    stepReached = 14;
    // Hands the object's present position to the given function, so a placement can keep the
    // coordinates it does not set. Unset objects are skipped.
    auto place = [](const engine::Ref<engine::GameObject>& object, auto&& position) {
        if (object) object->transform().SetPosition(position(object->transform().position()));
    };
    place(parkingSign, [&](Vec3) { return max; });
    place(leftPart, [&](Vec3 p) { return Vec3{min.x - 90, p.y, min.z + 290}; });
    place(rightPart, [&](Vec3 p) { return Vec3{max.x + 90, p.y, max.z - 30}; });
    place(lowerPart, [&](Vec3 p) { return Vec3{p.x, p.y, min.z - 150}; });
    place(upperPart, [&](Vec3 p) { return Vec3{p.x, p.y, max.z + 150}; });
    // Just outside the corner where the left and lower roads meet: with a width of 30, 32 before
    // min.x and 33 before min.z.
    place(barricade, [&](Vec3) { return Vec3{min.x - (roadWidth + 2), -6, min.z - roadWidth - 3}; });
    Lower_Part_Set_Up(min.x - 15);
    co_await WaitForSeconds(0.1f);

    // 15. Cars.
    stepReached = 15;
    auto& cars = *AddressableManager::CarSpawner::Instance();
    // The index goes along with the record because SetCarData uses it to find the car's number,
    // colour and, in unblock challenges, whether it is the marked one.
    for (std::size_t i = 0; i < _levelData.CarData.size(); ++i) cars.SpawnCar({static_cast<int>(i), _levelData.CarData[i]});
    // The wait comes before the test of `failure`, as SetCarData may set it only once a copy has
    // been made.
    co_await WaitForSpawners(true, false, false);
    // A car that could not be set up has said why in the log; the board stops here.
    if (!failure.empty()) co_return;

    // 16. Start positions; the unblock wall ring.
    stepReached = 16;
    // Runs once the cars stand in their places.
    for (auto* car : engine::FindObjectsOfType<VehicleController>()) car->SetStartPos();
    if (mode != CurrentChallengeType::UnblockChallenge) {
        co_await engine::WaitForEndOfFrame{};
    } else {
        UnblockCarAddWall::Instance()->Add_Wall(*plane);
        // The ring's pieces must exist before CreatePath makes the gap in it.
        co_await WaitForSpawners(false, false, true);
        // 17. The guided hint; the gap for the marked car.
        stepReached = 17;
        CheckForUnlockChallengeTutorial();
        UnblockCarAddWall::Instance()->CreatePath();
        co_await engine::WaitForEndOfFrame{};
    }

    // 18. Mirroring.
    stepReached = 18;
    // Only the direct children of the car and obstacle parents are moved. Roads, pedestrians and
    // outer scenery stay as placed.
    if (rotateType == RotateType::Reverse) {
        for (const auto& parent : {carObjectParent, obstacleObjectParent}) {
            if (!parent) continue;
            for (engine::Transform* child : parent->transform().children())
                child->SetPosition(GamePlayManager::Get_Reverse_Position(child->position()));
        }
        co_await WaitForSeconds(0.1f);
    }

    // 19. Static scenery and the limits.
    stepReached = 19;
    // Collected after the mirroring, so the obstacles are marked where they finally stand. Cars
    // and pedestrians are not collected, because they move.
    std::vector<engine::GameObject*> statics;
    for (const auto& part : {upperPart, lowerPart, leftPart, rightPart})
        for (auto* object : RenderersUnder(part, true)) statics.push_back(object);
    for (auto* object : RenderersUnder(roadParent, false)) statics.push_back(object);
    for (auto* object : RenderersUnder(obstacleObjectParent, true)) statics.push_back(object);
    MakeStaticObjects(statics);
    // A multiplier of 33 gives 33 + 3 = 36 moves, as the integer division drops the rest, and 85.8
    // rounded up to a time of 86. Unblock challenges leave the multiplier at 0, so both targets
    // are 0.
    const int m = _levelData.ChallengeTimeMultiplier;
    game.targetMoves = m + m / 10;
    game.targetTime = static_cast<int>(std::ceil(static_cast<float>(m) * 2.6f));
    if (auto* screen = GamePlayController::Instance()) screen->Set_Move_Time_Data();
    co_await WaitForSeconds(0.2f);

    // 20. The board is ready: the loading overlay leaves.
    stepReached = 20;
    game.Disable_Loading_Panel();
    boardReady = true;
}

std::string LevelGenerator::DataPath() const { return GamePlay::DataPath(Game().challengeType); }

// Picks the level for the current mode, reads its text and returns the checked record. On the way
// it sets rotateType, selectedPath and selectedFile, which the mirroring step and the error
// messages use later. A text that cannot be had or does not pass the checks raises an exception
// instead of giving an empty board.
LevelData LevelGenerator::GetLevelData()
{
    GameManager& game = Game();
    const auto* settings = Manager::GeneralDataManager::Instance.get();
    int n = 0, total = 0;
    switch (game.challengeType) {
    case CurrentChallengeType::Level:
        n = Manager::CommonGameData::LevelNumber();
        // The number after the colon serves when there is no settings object; the other modes do
        // the same.
        total = settings ? settings->totalLevel : 575;
        break;
    case CurrentChallengeType::BossChallenge:
        n = game.currentBossChallengeNumber;
        total = settings ? settings->totalBossChallenge : 530;
        break;
    case CurrentChallengeType::UnblockChallenge:
        n = game.currentChallengeNumber;
        total = settings ? settings->totalChallenge : 530;
        break;
    default: throw engine::OutOfRange("challengeType", game.challengeType);
    }
    const LevelSelection selection = SelectLevel(game.challengeType, n, total);
    rotateType = selection.rotateType;
    selectedPath = selection.path;
    // Starts as the selected path, so that the error below can name a file even when no text came
    // back.
    selectedFile = selection.path;

    std::optional<LevelText> text;
    // When a text source is set it replaces the resources entirely; there is no second try if it
    // finds nothing.
    if (levelTextSource) {
        text = levelTextSource(selection.path);
    } else if (auto resource = engine::Resources::LoadText(selection.path)) {
        text = LevelText{std::move(*resource), selection.path, true, {}};
    }
    if (text) selectedFile = text->file;
    // A source can return an entry that was not found, with its own reason. That reason goes into
    // the message, and "is missing" is used when there is none.
    if (!text || !text->found)
        throw std::runtime_error("Level file " + selectedFile + " " +
                                 (text && !text->problem.empty() ? text->problem : "is missing"));

    if (game.challengeType != CurrentChallengeType::UnblockChallenge) return ParseLevelData(text->text, text->file);
    // The full challenge is kept because the marked car and the hints are read from it later. Only
    // the lot and the cars are copied into the common record, so walls, paths and CarId stay empty
    // in this mode.
    _UnblockCarChallengeData = ParseUnblockChallenge(text->text, text->file);
    LevelData level;
    level.PlaneScale = _UnblockCarChallengeData->PlaneScale;
    level.CarData = _UnblockCarChallengeData->CarData;
    return level;
}

// Dresses and places one spawned car from its request: material, mesh, name, position, direction
// and number. The theme must be loaded and _levelData filled before it runs. Renderer, filter and
// vehicle controller are each optional, and whatever depends on an absent one is skipped.
void LevelGenerator::SetCarData(engine::GameObject& car, const AddressableManager::CarDataForSet& request)
{
    const int i = request.index;
    const CarDataNew& d = request.CarDataNew;
    const bool unblock = Game().challengeType == CurrentChallengeType::UnblockChallenge;
    GetCar& dresser = *GetCar::Instance();
    const bool marked = unblock && _UnblockCarChallengeData && i == _UnblockCarChallengeData->trueCarIndex;
    if (auto* renderer = car.GetComponent<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(dresser.GetMaterial(i));
        // Replaces the ordinary material just set, so the marked car does not keep a blocker's
        // colour.
        if (marked) renderer->SetSharedMaterial(dresser.GetUnblockCarUniqueMaterial());
    }
    if (auto* filter = car.GetComponent<engine::MeshFilter>()) filter->SetMesh(dresser.Get_Mesh(GetCar::Get_CarType(d.Scale)));
    // The name is the index in CarData, which can differ from carNumber in regular levels.
    car.SetName(std::to_string(i));
    car.transform().SetPosition({d.Position.x, offSetInY, d.Position.z});
    auto* vehicle = car.GetComponent<VehicleController>();
    // The same comparison as OrientationOf: an unturned car lies along z, so one that is wider in
    // x is turned by 90 degrees. A square footprint counts as vertical.
    if (d.Scale.x > d.Scale.z) {
        car.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
        if (vehicle) vehicle->Set_Orientation(VehicleOrientation::Horizontal);
    } else if (vehicle) {
        vehicle->Set_Orientation(VehicleOrientation::Verticle);
    }
    // The marked car wears a badge too, pointing the way out whichever way the car stands.
    if (marked && !markedCarBadge.empty())
        if (engine::GameObject* badge = engine::Instantiate(markedCarBadge, &car.transform()))
            badge->transform().SetRotation(engine::math::Identity());
    if (!vehicle) return;
    // These records have no CarId, and their hints and marked car refer to cars by index, so the
    // index itself is the number.
    if (unblock) {
        vehicle->carNumber = i;
        return;
    }
    // Parsing has already checked this for level files. The message is stored before the throw
    // because Generate_Level tests `failure` after waiting for the cars and stops there.
    if (!_levelData.CarId || i >= static_cast<int>(_levelData.CarId->size())) {
        failure = "Level file " + selectedFile + ": CarId has no entry for car " + std::to_string(i);
        throw std::out_of_range(failure);
    }
    vehicle->carNumber = (*_levelData.CarId)[static_cast<std::size_t>(i)];
}

// Fits the view to a lot of the given scale: slides the camera along x and sets the area it has to
// show. Without a camera it does nothing.
void LevelGenerator::Set_Camera(const Vec3& planeScale)
{
    if (!cameraFit) return;
    engine::Transform& t = cameraFit->transform();
    const float yaw = std::fabs(t.localEulerAngles().y);
    // The cosine of the angle away from 90 degrees: a yaw of 90 gives 1 and a yaw of 0 gives 0, so
    // the lot's depth adds to the width only as far as the camera is turned.
    const float c = std::cos(glm::radians(std::fabs(90.f - yaw)));
    // Sides under 12 are framed as 12, which keeps the camera from closing in on tiny lots.
    const float sx = std::max(planeScale.x, 12.f);
    const float sz = std::max(planeScale.z, 12.f);
    const Vec3 p = t.localPosition();
    // The smallest side, 12, gives 8.25 - 104.43 = -96.18; larger lots move the camera further
    // along x.
    t.SetLocalPosition({sx * 0.6875f - 104.43f, p.y, p.z});
    cameraFit->mode = engine::CameraFit::FitMode::Dynamic;
    // The factors come to 0.6 of the depth. With sx 12, sz 20 and c 1 the width is 12 + 12 = 24.
    const float w = sx + sz * c * 2.f * 6.f / 20.f;
    cameraFit->mainAreaWidth = w;
    cameraFit->mainAreaHeight = sz;
    cameraFit->horizontalFov = w;
    _cameraHorizontalFov = w;
}

void LevelGenerator::SetCameraAtEnd()
{
    // Frames the lot afresh without adding zoomSize, so the view differs from the one set while
    // building by that amount.
    if (plane) Set_Camera(plane->transform().localScale());
}

float LevelGenerator::GetCameraSize() const { return cameraFit ? cameraFit->horizontalFov : 0.f; }

// Puts the two lower pieces on either side of the left road, given its centre line. With min.x at
// -60 the caller passes -75, and a width of 30 puts them at -90 and -60. Height and depth are
// kept.
void LevelGenerator::Lower_Part_Set_Up(float leftRoadX)
{
    const float width = RoadController::Instance() ? RoadController::Instance()->roadWidth : 30.f;
    if (lowerPartLeft) {
        const Vec3 p = lowerPartLeft->transform().position();
        lowerPartLeft->transform().SetPosition({leftRoadX - width * 0.5f, p.y, p.z});
    }
    if (lowerPartRight) {
        const Vec3 p = lowerPartRight->transform().position();
        lowerPartRight->transform().SetPosition({leftRoadX + width * 0.5f, p.y, p.z});
    }
}

void LevelGenerator::Clear_level()
{
    // The parents themselves stay, since the next board is hung under them; unset ones are
    // skipped.
    for (const auto& parent : {roadParent, movingObstacleParent, carObjectParent, obstacleObjectParent}) {
        if (!parent) continue;
        for (engine::Transform* child : parent->transform().children()) engine::Destroy(&child->gameObject());
    }
}

void LevelGenerator::MakeStaticObjects(const std::vector<engine::GameObject*>& objects)
{
    for (auto* object : objects) engine::StaticObject::Mark(*object);
}

// Adds up one random draw per car, with different ranges by mode. Because it draws anew on every
// call, Generate_Level calls it once and stores the result.
int LevelGenerator::CalculateReward() const
{
    using engine::Random;
    int reward = 0;
    switch (Game().challengeType) {
    case CurrentChallengeType::Level: {
        // The first fifty levels, 0 to 49, draw from the lower range.
        const bool early = Manager::CommonGameData::LevelNumber() < 50;
        // Counts the CarId entries, not the cars, and a level may have more of them than cars.
        // Without CarId the reward is 0.
        const std::size_t ids = _levelData.CarId ? _levelData.CarId->size() : 0;
        for (std::size_t i = 0; i < ids; ++i) reward += early ? Random::Range(6, 9) : Random::Range(8, 12);
        return reward;
    }
    // Returns the value the game manager already holds, so storing the result again changes
    // nothing.
    case CurrentChallengeType::BossChallenge: return Game().levelOrChallengeCompleteReward;
    case CurrentChallengeType::UnblockChallenge:
        for (std::size_t i = 0; i < _levelData.CarData.size(); ++i) reward += Random::Range(7, 11);
        return reward;
    }
    throw engine::OutOfRange("challengeType", Game().challengeType);
}

void LevelGenerator::CheckForLevelTutorial()
{
    if (Game().challengeType != CurrentChallengeType::Level || Manager::CommonGameData::LevelNumber() != 0) return;
    isTutorial = true;
    // Added only when absent, so a repeated call does not start a second tutorial.
    if (!gameObject().GetComponent<FirstLevelTutorial>()) gameObject().AddComponent<FirstLevelTutorial>();
}

void LevelGenerator::CheckForUnlockChallengeTutorial()
{
    auto* data = Manager::GeneralDataManager::Instance.get();
    if (Game().challengeType != CurrentChallengeType::UnblockChallenge) return;
    // Needs the first unblock challenge and a tutorial not yet shown. Without the data manager
    // there is no record of that, so no hint is given.
    if (Manager::ChallengeDataManager::UnblockChallengeNumber() != 1 || !data || data->isUnlockCarTutorialShowed()) return;
    UnlockCarGive_Hint();
}

void LevelGenerator::UnlockCarGive_Hint()
{
    // Only unblock challenges carry a solution to show.
    if (!_UnblockCarChallengeData || _UnblockCarChallengeData->hintDataList.empty()) return;
    // The board is put back first, because the hint steps describe moves from the starting layout.
    if (auto* manager = GamePlayManager::Instance()) manager->ResetLevelInGamePlay();
    isHintTutorial = true;
    // Recorded as shown when the hint begins, not when the player finishes it.
    if (auto* data = Manager::GeneralDataManager::Instance.get()) data->SetIsUnlockCarTutorialShowed(true);
    if (!gameObject().GetComponent<HintController>()) gameObject().AddComponent<HintController>();
    if (auto* screen = GamePlayController::Instance()) screen->Check_HintObj();
}

void LevelGenerator::UnlockCarRemoveHint()
{
    if (auto* hint = gameObject().GetComponent<HintController>()) engine::Destroy(hint);
}

// Shows a short particle effect at the point of impact, turned to suit the current swipe. It needs
// a swipe under way: without one, or without a touch controller, it throws before an effect is
// made.
void LevelGenerator::Make_Collision_Effect(const Vec3& position)
{
    float yaw = 0.f;
    switch (TouchDetectController::Inst ? TouchDetectController::Inst->currentSwipeDirection : SwipeDirection::None) {
    case SwipeDirection::Left:
    case SwipeDirection::Right: yaw = 0.f; break;
    case SwipeDirection::Up:
    case SwipeDirection::Down: yaw = 90.f; break;
    default: throw engine::OutOfRange("currentSwipeDirection", SwipeDirection::None);
    }
    engine::GameObject* effect = engine::Instantiate(collisionParticle, &transform());
    if (!effect) return;
    effect->transform().SetPosition(position);
    effect->transform().SetEulerAngles({0.f, yaw, 0.f});
    // The effect removes itself after one second, so callers need not keep track of it.
    engine::Destroy(effect, 1.f);
}

Vec3 LevelGenerator::Get_Barricade_Position() const { return barricade ? barricade->transform().position() : Vec3{0.f}; }

engine::Bounds LevelGenerator::Get_PlaneBound() const
{
    // An unset lot and a lot without a collider end in the same error, as the roads and path
    // points cannot be laid out without bounds.
    auto* collider = plane ? plane->GetComponent<engine::BoxCollider>() : nullptr;
    if (!collider) throw engine::NullReferenceError("The lot has no box collider");
    return collider->bounds();
}

int LevelGenerator::Get_Nearest_PathPoint_Index(const Vec3& position) const
{
    return NearestPathPointIndex(_pathPoints, position);
}

// Turns each wall point of the file into a wall piece when it lies near the lot's edge, and into
// an environment object when it lies further in.
void LevelGenerator::Add_Obstacle(engine::GameObject& lot, const LevelData& levelData)
{
    auto* collider = lot.GetComponent<engine::BoxCollider>();
    if (!collider) throw engine::NullReferenceError("The lot has no box collider");
    const engine::Bounds bounds = collider->bounds();
    auto& spawner = *AddressableManager::EnvironmentObjectSpawner::Instance();
    for (const Float_Vector& p : levelData.WallData) {
        // The height in the file is not used; obstacles stand at the lot's own height.
        const Vec3 at{p.x, offSetInY, p.z};
        if (Is_Near_Boundary_Of_Plane(bounds, at)) {
            // The z edges decide the turn, so a point near a corner, close to both kinds of edge,
            // is turned.
            const bool turned = Is_Near_Upper_Or_Lower_Line(bounds.min().z, bounds.max().z, p.z);
            spawner.SpawnWall({at, turned ? Vec3{0, 90, 0} : Vec3{0.f}, obstacleObjectParent});
        } else {
            spawner.SpawnedEnvironmentObject({at, Vec3{0.f}, obstacleObjectParent});
        }
    }
}

// Measures the distance to each edge line regardless of side, so a point a little outside the lot
// counts as near just like one a little inside. Being near one line is enough.
bool LevelGenerator::Is_Near_Boundary_Of_Plane(const engine::Bounds& bounds, const Vec3& point)
{
    const Vec3 min = bounds.min(), max = bounds.max();
    return std::fabs(min.z - point.z) <= CheckDistance || std::fabs(max.z - point.z) <= CheckDistance ||
           std::fabs(min.x - point.x) <= CheckDistance || std::fabs(max.x - point.x) <= CheckDistance;
}

bool LevelGenerator::Is_Near_Upper_Or_Lower_Line(float minz, float maxz, float wallPos)
{
    return std::fabs(minz - wallPos) <= CheckDistance || std::fabs(maxz - wallPos) <= CheckDistance;
}

void LevelGenerator::Add_MovingObstacle(const std::vector<Float_Vector>& path)
{
    AddressableManager::CharecterSpawner::Instance()->SpawnCharecter(
        ThemeSelection::ThemeSavedDataManager::CharecterThemeNumber(), {path, movingObstacleParent});
}

// Orders loose points into a walk by going to the nearest unused point each time, starting from
// the first. Points at x = 0, 10, 30, 20 come out as 0, 10, 20, 30. The result has as many points
// as the input, and an empty input gives an empty path.
std::vector<Float_Vector> LevelGenerator::Set_According_Single_Path(const std::vector<Float_Vector>& points)
{
    std::vector<Vec3> list;
    for (const auto& p : points) list.push_back(ToVec3(p));
    if (list.empty()) return {};
    int attempt = 1;
    std::vector<Vec3> chain{list.front()};
    while (chain.size() < list.size()) {
        // Stays at 1000 when no unused point is found, for instance when points repeat. That
        // counts as a gap too, and once the restarts are used up the first point of the list is
        // added, so the loop still ends.
        float best = 1000.f;
        Vec3 candidate = list.front();
        for (const Vec3& q : list) {
            const Vec3 d = q - chain.back();
            // Skips points within about 0.00001 of the chain's end, including that end itself.
            if (glm::dot(d, d) < 1e-10f) continue;
            if (std::find(chain.begin(), chain.end(), q) != chain.end()) continue;
            const float distance = glm::length(d);
            if (distance < best) {
                best = distance;
                candidate = q;
            }
        }
        // A start in the middle of a path shows up as a long jump. For 10, 0, 20 the chain goes
        // 10, 0 and would then jump 20; reversed, it starts at 20 and gives 20, 10, 0. After 19
        // restarts longer jumps are accepted, so the loop cannot go on forever.
        if (attempt <= 19 && best > 15.f) {
            // No neighbour within 15: start again from the other end.
            std::reverse(list.begin(), list.end());
            ++attempt;
            chain.assign(1, list.front());
            continue;
        }
        chain.push_back(candidate);
    }
    std::vector<Float_Vector> result;
    for (const Vec3& p : chain) result.push_back(ToFloatVector(p));
    return result;
}

// Cuts the flat point list into paths by the counts, in file order. Six points with counts 2 and 3
// give a path of two and a path of three, and the sixth point is left out. Faults are thrown with
// the file's name.
std::vector<std::vector<Float_Vector>> LevelGenerator::Group_Paths(const LevelData& levelData, const std::string& file)
{
    std::vector<std::vector<Float_Vector>> groups;
    std::vector<Float_Vector> working;
    std::size_t i = 0;
    const auto fault = [&file](const std::string& what) {
        return std::out_of_range("Level file " + file + ": MovingObstaclePathsCount " + what);
    };
    if (levelData.MovingObstaclePaths.empty()) return groups;
    if (!levelData.MovingObstaclePathsCount) throw fault("is missing");
    const auto& counts = *levelData.MovingObstaclePathsCount;
    for (const Float_Vector& point : levelData.MovingObstaclePaths) {
        // Points after the last counted path are left out.
        if (i >= counts.size()) break;
        working.push_back(point);
        const int count = counts[i];
        // Tested before the size comparison, because a count of zero or less would never be
        // matched and the path would take in the remaining points.
        if (count <= 0) throw fault("count " + std::to_string(count) + " of path " + std::to_string(i) + " is not positive");
        if (static_cast<int>(working.size()) == count) {
            groups.push_back(working);
            working.clear();
            ++i;
        }
    }
    // Points still waiting here mean the last path was not filled. The index i then still names
    // that path, since it moves on only when a path is complete.
    if (!working.empty())
        throw fault("count " + std::to_string(counts[i]) + " of path " + std::to_string(i) + " is more than the " +
                    std::to_string(working.size()) + " points left");
    return groups;
}

}  // namespace GamePlay
