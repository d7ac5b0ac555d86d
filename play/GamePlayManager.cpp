/*
 * Holds the rules of a move from swipe to level end. MoveVehicle accepts a swipe and gives the car
 * its target. A car that gets out is driven by Exit_Car onto the road ring and past the barricade,
 * while a blocked one is rocked by Do_Shake, which also tilts its neighbours. LevelComplete then
 * picks the reward popup, and Reset_Level and Next_Level reload the scene. Some helpers read the
 * current swipe from TouchDetectController and others the car's own last swipe, which stays valid
 * after the player has swiped again.
 */
#include "play/GamePlayManager.h"

#include <algorithm>
#include <cmath>

#include "flow/CommonGameData.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "flow/ThemeRewardChoice.h"
#include "level/BarricadeArmMovement.h"
#include "level/LevelGenerator.h"
#include "level/RoadController.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "play/EmojiAnimationController.h"
#include "play/FirstLevelTutorial.h"
#include "play/GamePlayController.h"
#include "play/TouchDetectController.h"
#include "sound/SoundManager.h"
#include "themes/ThemeSavedDataManager.h"

namespace GamePlay {

using engine::Vec3;
using Manager::CurrentChallengeType;
using Manager::GameManager;
using Popup = Manager::GeneralDataManager::Popup;
using CarState = VehicleController::CarState;
namespace tween = engine::tween;

namespace {

// Without a touch controller this gives None, and the helpers below then fall to their default
// cases.
SwipeDirection CurrentSwipe()
{
    return TouchDetectController::Inst ? TouchDetectController::Inst->currentSwipeDirection : SwipeDirection::None;
}

GameManager* Game() { return GameManager::Instance.get(); }

// Builds a fresh list with the empty references left out, so callers can use the pointers without
// a test. It is empty when there is no generator.
std::vector<VehicleController*> Cars()
{
    std::vector<VehicleController*> cars;
    if (auto* generator = LevelGenerator::Instance())
        for (const auto& ref : generator->vehicleControllers)
            if (ref) cars.push_back(ref.get());
    return cars;
}

}  // namespace

void GamePlayManager::MoveVehicle(VehicleController& car, SwipeDirection swipe)
{
    car.Set_Last_SwipeDirection(swipe);
    const bool horizontal = car.Get_CurrentOrientation() == VehicleOrientation::Horizontal;
    const bool along = horizontal ? (swipe == SwipeDirection::Left || swipe == SwipeDirection::Right)
                                  : (swipe == SwipeDirection::Up || swipe == SwipeDirection::Down);
    // A swipe across the car is remembered as its last direction, but it sets no target and costs
    // no move.
    if (!along) return;
    car.Set_Target();
    if (auto* screen = GamePlayController::Instance()) screen->Check_Move_And_Time();
}

// Gives a vector of halfLength pointing against the swipe. Added to a point, it puts the car's
// centre that far short of it: for a right swipe with half length 12, x = 50 becomes 38.
Vec3 GamePlayManager::Get_OffSet(float halfLength)
{
    switch (CurrentSwipe()) {
    case SwipeDirection::Left: return {halfLength, 0, 0};
    case SwipeDirection::Right: return {-halfLength, 0, 0};
    case SwipeDirection::Up: return {0, 0, -halfLength};
    case SwipeDirection::Down: return {0, 0, halfLength};
    default: return Vec3{0.f};
    }
}

// Takes only the swiped axis from the target, so the car stays in its lane. A right swipe with
// target (50, 1, 30) and the car at (10, 0, 20) gives (50, 0, 20).
Vec3 GamePlayManager::Set_TargetPos_X_Or_Z(Vec3 target, const Vec3& carPos)
{
    switch (CurrentSwipe()) {
    case SwipeDirection::Left:
    case SwipeDirection::Right: return {target.x, carPos.y, carPos.z};
    case SwipeDirection::Up:
    case SwipeDirection::Down: return {carPos.x, carPos.y, target.z};
    default: return target;
    }
}

float GamePlayManager::Calculate_InParking_Speed(float distance)
{
    const GameManager* game = Game();
    return distance / (game ? game->inParkingSpeed : 200.f);
}

// Also a duration, counted in path points rather than distance: 36 points at a mainPathSpeed of 18
// take 2 s. Changing the spacing of the path points therefore changes how fast cars look.
float GamePlayManager::Calculate_Speed_ExitPath(int n) const
{
    const GameManager* game = Game();
    return static_cast<float>(n) / (game ? game->mainPathSpeed : 18.f);
}

Vec3 GamePlayManager::Get_Direction_Vector(SwipeDirection swipe)
{
    switch (swipe) {
    case SwipeDirection::Left: return {-1, 0, 0};
    case SwipeDirection::Right: return {1, 0, 0};
    case SwipeDirection::Up: return {0, 0, 1};
    case SwipeDirection::Down: return {0, 0, -1};
    default: return Vec3{0.f};
    }
}

void GamePlayManager::Start_Exit_Car(VehicleController& car, bool isReverse)
{
    // The coroutine is started on the generator rather than on this manager. Without a generator
    // the car does not set off.
    if (auto* generator = LevelGenerator::Instance()) generator->StartCoroutine(Exit_Car(&car, isReverse));
}

Vec3 GamePlayManager::Road_Center_Position_For_Car(const VehicleController& car)
{
    return car.transform().position() + Get_Direction_Vector(car.Get_Last_SwipeDirection()) * 20.f;
}

// Backs the car round the corner, tail first, so that it can then drive forward along the ring.
// The sideways part is opposite to the driving direction used by Check_Behind_Point. With half
// length 15, b is 10, and a car that left to the left from (0, 0, 0) ends at (-10, 0, 10) and then
// drives towards -z.
Vec3 GamePlayManager::Reverse_Move_Turn_Pos(const VehicleController& car)
{
    const Vec3 p = car.transform().position();
    const float b = car.Get_Half_Length() - 5.f;
    switch (car.Get_Last_SwipeDirection()) {
    case SwipeDirection::Left: return {p.x - b, p.y, p.z + b};
    case SwipeDirection::Right: return {p.x + b, p.y, p.z - b};
    case SwipeDirection::Up: return {p.x + b, p.y, p.z + b};
    case SwipeDirection::Down: return {p.x - b, p.y, p.z - b};
    default: return p;
    }
}

// Yaw that faces the car along the ring: -z on the left side, +x at the bottom, +z on the right
// and -x at the top. These angles, the turn position and Check_Behind_Point describe one direction
// of travel and must change together.
float GamePlayManager::Rotate_To(const VehicleController& car)
{
    switch (car.Get_Last_SwipeDirection()) {
    case SwipeDirection::Left: return 180.f;
    case SwipeDirection::Right: return 0.f;
    case SwipeDirection::Up: return -90.f;
    case SwipeDirection::Down: return 90.f;
    default: return 0.f;
    }
}

// A point level with the car counts as ahead, since the comparisons are strict. With no direction
// every point counts as behind, so Route_Start_Index returns -1.
bool GamePlayManager::Check_Behind_Point(const Vec3& point, const VehicleController& car)
{
    const Vec3 c = car.transform().position();
    switch (car.Get_Last_SwipeDirection()) {
    case SwipeDirection::Left: return c.z < point.z;
    case SwipeDirection::Right: return point.z < c.z;
    case SwipeDirection::Up: return c.x < point.x;
    case SwipeDirection::Down: return point.x < c.x;
    default: return true;
    }
}

int GamePlayManager::Route_Start_Index(const std::vector<Vec3>& points, const VehicleController& car)
{
    // This start value is also the reach: a point 500 or more units away is never chosen.
    float best = 500.f;
    std::optional<Vec3> q;
    const Vec3 c = car.transform().position();
    for (const Vec3& point : points) {
        if (Check_Behind_Point(point, car)) continue;
        const float d = glm::distance(point, c);
        if (d < best) {
            best = d;
            q = point;
        }
    }
    // No point ahead within reach: the nearest-point search settles on the origin, which is no
    // path point, so the whole ring is driven.
    const Vec3 entry = q.value_or(Vec3{0.f});
    // The exact comparison works because `entry` is a copy of one of the points.
    const auto it = std::find(points.begin(), points.end(), entry);
    return it == points.end() ? -1 : static_cast<int>(it - points.begin());
}

engine::Routine GamePlayManager::Exit_Car(engine::Ref<VehicleController> car, bool isReverse)
{
    auto* generator = LevelGenerator::Instance();
    // The tutorial moves on as the car starts to leave, before the first wait, so the hand is at
    // the next car while this one is still driving out.
    if (generator && generator->isTutorial)
        if (auto* tutorial = FirstLevelTutorial::Instance()) tutorial->IncreaseCarNumber();

    co_await tween::Move(car->transform(), Road_Center_Position_For_Car(*car), 0.2f).Link(car->gameObject());
    // The car can be destroyed during any wait, so its Ref is tested again after each one before
    // it is used.
    if (!car) co_return;
    if (isReverse) {
        // The turn is not awaited. It runs beside the move below, and both take 0.2 s, so they end
        // together.
        tween::Rotate(car->transform(), {0.f, Rotate_To(*car), 0.f}, 0.2f).ShortestWay().Link(car->gameObject());
        co_await tween::Move(car->transform(), Reverse_Move_Turn_Pos(*car), 0.2f).Link(car->gameObject());
        if (!car) co_return;
    }
    // The generator is fetched again because the scene may have changed during the waits.
    generator = LevelGenerator::Instance();
    if (!generator) co_return;
    const auto& points = generator->Get_PathPoints();
    const int start = Route_Start_Index(points, *car);
    // Drives from the entry point to the end of the list. With 40 points and start 12, 28 remain
    // and take about 1.6 s at speed 18. A start of -1 becomes 0, which is the whole ring.
    std::vector<Vec3> route(points.begin() + std::max(start, 0), points.end());
    car->Enable_Trail();
    // The path tween is linked to the car, not to this manager, so its update callback has to test
    // both.
    engine::Ref<GamePlayManager> self(this);
    tween::Path(car->transform(), route, Calculate_Speed_ExitPath(static_cast<int>(route.size())))
        .Ease(tween::Ease::Linear)
        .LookAtPath(0.02f)
        .UpdateOn(tween::UpdateType::PhysicsStep)
        .OnUpdate([self, car] {
            if (self && car) self->Check_Barricade_Arm(car->transform().position());
        })
        .OnComplete([car] {
            if (car) car->Destroy_Car();
        })
        .Link(car->gameObject());
}

void GamePlayManager::Check_Barricade_Arm(const Vec3& p) const
{
    auto* generator = LevelGenerator::Instance();
    auto* road = RoadController::Instance();
    auto* arm = BarricadeArmMovement::Instance();
    if (!generator || !road || !arm) return;
    const Vec3 b = generator->Get_Barricade_Position();
    // Only a car in the barricade's lane counts: for a roadWidth of 20, within 13 units of it in
    // x.
    if (std::fabs(p.x - b.x) > road->roadWidth * 0.5f + 3.f) return;
    // Cars come from larger z. The arm opens within 100 units before the barricade and closes once
    // the car's centre is past it. Exactly level with it, neither happens.
    if (p.z > b.z && p.z - b.z < 100.f) arm->OpenBarricade();
    if (p.z < b.z) arm->Close_Barricade();
}

void GamePlayManager::Do_Shake(VehicleController& car, SwipeDirection swipe, bool isCollidedObjMove)
{
    const Vec3 p = car.transform().position();
    const Vec3 v = Get_Direction_Vector(swipe);
    std::vector<Vec3> points{p};
    switch (swipe) {
    case SwipeDirection::None: break;
    case SwipeDirection::Left:
    case SwipeDirection::Right:
    case SwipeDirection::Up:
    case SwipeDirection::Down:
        // Nudges the car forward, back past its start and then to rest 3 units behind it. For a
        // right swipe from x = 0 the path is 0, 3, -5, -3.
        points.push_back(p + 3.f * v);
        points.push_back(p - 5.f * v);
        points.push_back(p - 3.f * v);
        break;
    default: throw engine::OutOfRange("swipe", swipe);
    }
    const GameManager* game = Game();
    // Outside unblock challenges, a car that is no longer on the field must end exactly where it
    // began, so its start is added as the last point. A running hint asks for the same in any
    // mode.
    if (game && game->challengeType != CurrentChallengeType::UnblockChallenge && car.Get_Current_CarState() != CarState::OnField)
        points.push_back(p);
    auto* generator = LevelGenerator::Instance();
    if (generator && generator->isHintTutorial) points.push_back(p);

    engine::Ref<VehicleController> self(&car);
    tween::Path(car.transform(), points, 0.3f, tween::PathType::Linear)
        .Ease(tween::Ease::OutSine)
        .OnComplete([self] {
            if (!self) return;
            auto* touch = TouchDetectController::Inst.get();
            // Lets go of the clicked object only if it is still this car, since the player may
            // have picked another during the 0.3 s shake.
            if (touch && touch->_clickedObject.get() == &self->gameObject()) touch->Set_ClickedObjectNull();
            self->Set_IsMoving_InField(false);
        })
        .Link(car.gameObject());
    if (isCollidedObjMove) CollidedObjectMove(car, CurrentSwipe());
}

void GamePlayManager::CollidedObjectMove(VehicleController& car, SwipeDirection swipe)
{
    if (swipe == SwipeDirection::None) return;
    for (engine::GameObject* object : Check_Other_CollidedObject(Get_Direction_Vector(swipe), car.gameObject()))
        Do_Rotate(*object, swipe, true);
}

// Gives the four corners of the collider's box at mid-height. An object without a box collider
// yields none, so Check_Other_CollidedObject casts no rays and finds nothing.
std::vector<Vec3> GamePlayManager::Get_Object_CornerPos(const engine::GameObject& object)
{
    auto* collider = object.GetComponent<engine::BoxCollider>();
    if (!collider) return {};
    const engine::Bounds b = collider->bounds();
    const Vec3 min = b.min(), max = b.max();
    const float y = b.center.y;
    return {{min.x, y, max.z}, {max.x, y, max.z}, {min.x, y, min.z}, {max.x, y, min.z}};
}

std::vector<engine::GameObject*> GamePlayManager::Check_Other_CollidedObject(const Vec3& direction, engine::GameObject& carObject)
{
    std::vector<engine::GameObject*> hitObjects;
    for (const Vec3& corner : Get_Object_CornerPos(carObject)) {
        const auto hits = engine::Physics::RaycastAll(corner, direction, 5.f, engine::Layers::DefaultRaycastMask(),
                                                      engine::QueryTriggerInteraction::UseGlobal, engine::ContactRule::Touch);
        for (const auto& hit : hits) {
            engine::GameObject* object = hit.gameObject();
            if (!object || object == &carObject || object->CompareTag("Road") || object->CompareTag("MovingObstacle")) continue;
            // Rays from two corners often hit the same neighbour. It is kept once, or it would get
            // two tilt sequences at the same time.
            if (std::find(hitObjects.begin(), hitObjects.end(), object) == hitObjects.end()) hitObjects.push_back(object);
        }
    }
    return hitObjects;
}

// Returns the tilt in degrees about x and z. An object with a yaw from 88 to 92 has those axes
// swapped relative to the push, so the tilt moves to the other axis.
std::pair<float, float> GamePlayManager::Get_Rotation(const engine::GameObject& object, SwipeDirection swipe)
{
    const float yaw = object.transform().eulerAngles().y;
    const bool turned = std::fabs(engine::math::DeltaAngle(yaw, 90.f)) <= 2.f;
    switch (swipe) {
    case SwipeDirection::Left: return turned ? std::pair{-8.f, 0.f} : std::pair{0.f, 8.f};
    case SwipeDirection::Right: return turned ? std::pair{8.f, 0.f} : std::pair{0.f, -8.f};
    case SwipeDirection::Up: return turned ? std::pair{0.f, 8.f} : std::pair{8.f, 0.f};
    case SwipeDirection::Down: return turned ? std::pair{0.f, -8.f} : std::pair{-8.f, 0.f};
    default: return {0.f, 0.f};
    }
}

// Rocks the object over, halfway back the other way and then upright, in three steps of 0.12 s. An
// unturned object pushed right goes from 0 to -8, to 4 and back to 0 about z. The emoji appears at
// the furthest tilt, and only on vehicles.
void GamePlayManager::Do_Rotate(engine::GameObject& object, SwipeDirection swipe, bool isEmojiShow)
{
    const auto [a, b] = Get_Rotation(object, swipe);
    if (a == 0.f && b == 0.f) return;
    engine::Transform& t = object.transform();
    const Vec3 e = t.eulerAngles();
    engine::Ref<engine::GameObject> target(&object);
    engine::Ref<GamePlayManager> self(this);
    tween::Sequence()
        .Append(tween::Rotate(t, e + Vec3{a, 0, b}, 0.12f).Ease(tween::Ease::Linear))
        .AppendCallback([self, target, isEmojiShow] {
            if (self && target && isEmojiShow && target->CompareTag("Vehicle"))
                self->Set_Emoji_For_Car(*target, EmojiCarType::InsideCar);
        })
        .Append(tween::Rotate(t, e - Vec3{a, 0, b} / 2.f, 0.12f).Ease(tween::Ease::Linear))
        .Append(tween::Rotate(t, e, 0.12f).Ease(tween::Ease::OutSine).ShortestWay())
        .Link(object);
}

void GamePlayManager::Set_Emoji_For_Car(engine::GameObject& car, EmojiCarType kind)
{
    // The upper bound is exclusive, as the index draw below relies on, so this draws 1 to 10. The
    // values 8, 9 and 10 show nothing, which leaves a 7 in 10 chance of an emoji.
    if (engine::Random::Range(1, 11) >= 8) return;
    auto* screen = GamePlayController::Instance();
    if (!screen) return;
    const auto& pack = screen->GetEmojiPack(kind);
    engine::GameObject* emoji = engine::Instantiate(screen->upEmoji, &car.transform());
    if (!emoji) return;
    auto* controller = emoji->GetComponent<EmojiAnimationController>();
    const engine::TextureRef picture =
        pack.empty() ? nullptr : pack[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pack.size())))];
    if (controller) controller->Up_Animation(picture, car.transform().position());
}

// The car passed in is not examined, so it can be asked about while its own state is not yet Exit.
// With no other cars the answer is true.
bool GamePlayManager::Is_GameComplete(const VehicleController& car)
{
    for (VehicleController* other : Cars())
        if (other != &car && other->Get_Current_CarState() != CarState::Exit) return false;
    return true;
}

engine::Routine GamePlayManager::LevelComplete()
{
    GameManager* game = Game();
    auto* registry = Manager::GeneralDataManager::Instance.get();
    if (!game || !registry) co_return;
    // An end-of-level popup that is already open means the level has been settled. Returning here
    // keeps its reward from being counted twice.
    for (Popup done : {Popup::LevelCompleteCoinReward, Popup::LevelCompleteThemeReward, Popup::BossChallengeComplete,
                       Popup::LevelCompleteThemeNotAvailable, Popup::LevelCompleteCarSceneRentPopUp}) {
        const auto& open = registry->currentOpenedPopupList;
        if (std::find(open.begin(), open.end(), done) != open.end()) co_return;
    }
    // Cleared before the wait, so that the repeating out-of-moves test cannot start a game over
    // during the celebration.
    game->isGameStart = false;
    game->Stop_Car_Sounds();
    if (auto* screen = GamePlayController::Instance()) screen->EnableParticleSystem();
    co_await engine::WaitForSeconds(2.f);

    game = Game();
    if (!game) co_return;
    if (auto* sound = Audio::SoundManager::inst.get()) sound->Play("LevelComplete");
    Popup popup = Popup::LevelCompleteCoinReward;
    switch (game->challengeType) {
    case CurrentChallengeType::Level:
    case CurrentChallengeType::UnblockChallenge: {
        Manager::CommonGameData::IncreaseCurrentCompletedLevel();
        const int completed = Manager::CommonGameData::CurrentCompletedLevel();
        const int interval = Manager::CommonGameData::RoadAndTrailThemeRewardInterval;
        // With an interval of 5, the 5th, 10th and 15th completed levels bring a theme reward. The
        // first comparison keeps a count of 0, which also divides evenly, from earning one.
        if (completed >= interval && completed % interval == 0) {
            // The item number goes up before CanThemeRewardShow is asked, so the order of these
            // two lines matters if that answer depends on it.
            Manager::CommonGameData::IncreaseThemeRewardItemNumber();
            popup = Manager::CanThemeRewardShow() ? Popup::LevelCompleteThemeReward : Popup::LevelCompleteThemeNotAvailable;
        }
        break;
    }
    case CurrentChallengeType::BossChallenge: popup = Popup::BossChallengeComplete; break;
    default: throw engine::OutOfRange("challengeType", game->challengeType);
    }
    game->Show_Popup(popup, true);
    game->Hide_Screen();
}

// Loads the scene again with the level number untouched, so the same level comes back.
void GamePlayManager::Reset_Level()
{
    Manager::SceneController::LoadEnvironmentScene(ThemeSelection::ThemeSavedDataManager::EnvironmentThemeNumber(), [] {
        if (GameManager* game = Game()) {
            game->HideAllPopUp();
            game->Show_Screen(Manager::GeneralDataManager::Screen::GamePlay, true);
        }
    });
}

void GamePlayManager::Next_Level()
{
    // Raised before the load, so the new scene already finds the next number. The callback
    // captures nothing and looks its objects up afresh, as this manager may not outlive the old
    // scene.
    Manager::CommonGameData::IncreaseLevelNumber();
    Manager::SceneController::LoadEnvironmentScene(ThemeSelection::ThemeSavedDataManager::EnvironmentThemeNumber(), [] {
        if (GameManager* game = Game()) {
            game->HideAllPopUp();
            game->Show_Screen(Manager::GeneralDataManager::Screen::GamePlay, true);
        }
        if (auto* screen = GamePlayController::Instance()) screen->Reset_Level();
    });
}

// Puts the cars back without loading the scene, unlike Reset_Level.
void GamePlayManager::ResetLevelInGamePlay()
{
    for (auto* car : engine::FindObjectsOfType<VehicleController>()) car->SetVehicleAtDefaultPos();
}

// Buttons answer only while a car is still on the field, a move is left and no tutorial runs. Once
// the last car has left the field they stay dead, so a press cannot interrupt the end of the
// level.
bool GamePlayManager::CanPressAnyButtonIn_GamePlay()
{
    bool anyInLot = false;
    for (VehicleController* car : Cars()) anyInLot = anyInLot || car->Get_Current_CarState() == CarState::OnField;
    auto* generator = LevelGenerator::Instance();
    return anyInLot && Is_Move_Available() && !(generator && generator->isTutorial);
}

bool GamePlayManager::Is_Move_Available()
{
    const GameManager* game = Game();
    if (!game) return false;
    if (game->challengeType == CurrentChallengeType::UnblockChallenge || game->targetMoves > 0) return true;
    // The level number is a stored value: asked only once the moves are spent.
    return game->challengeType == CurrentChallengeType::Level && Manager::CommonGameData::LevelNumber() <= game->startMoveInLevel;
}

// The engine sound is shared by all cars, so it stops only when no other car is on the path. The
// given car is left out because its own state may still say OnPath.
void GamePlayManager::Check_For_Stop_CarEngine_Sound(const VehicleController& car)
{
    for (VehicleController* other : Cars())
        if (other != &car && other->Get_Current_CarState() == CarState::OnPath) return;
    if (auto* sound = Audio::SoundManager::inst.get()) sound->Stop("CarEngine");
}

// Turns a position half round the centre of the ground plane and keeps its height. With x bounds
// of 0 and 100, x = 30 becomes 70. It needs a live LevelGenerator.
Vec3 GamePlayManager::Get_Reverse_Position(const Vec3& position)
{
    const engine::Bounds bounds = LevelGenerator::Instance()->Get_PlaneBound();
    const Vec3 min = bounds.min(), max = bounds.max();
    return {min.x + (max.x - position.x), position.y, min.z + (max.z - position.z)};
}

// Mostly an upward throw, with a smaller push of 1500 along the current swipe. Without a swipe
// there is no force at all.
Vec3 GamePlayManager::Get_Boy_ThrowForceVector()
{
    switch (CurrentSwipe()) {
    case SwipeDirection::Left: return {-1500, 5000, 0};
    case SwipeDirection::Right: return {1500, 5000, 0};
    case SwipeDirection::Up: return {0, 5000, 1500};
    case SwipeDirection::Down: return {0, 5000, -1500};
    default: return Vec3{0.f};
    }
}

}  // namespace GamePlay
