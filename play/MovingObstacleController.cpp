/*
 * Keeps a figure walking to and fro along a path until a moving car hits it. Set_Path stores the
 * points, StartRoutine mirrors them for a reversed level, and StartAnimation walks them; at the
 * end GiveRotation turns the figure and calls StartAnimation again. During a walk each tween
 * update looks ahead and pauses the path when the way is blocked, and a repeating test resumes it.
 * _isCollided closes this loop for good once the figure is hit.
 */
#include "play/MovingObstacleController.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "level/FigureWalk.h"
#include "level/LevelGenerator.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "play/GamePlayManager.h"
#include "play/VehicleController.h"
#include "sound/SoundManager.h"

namespace GamePlay {

using engine::Vec3;
namespace tween = engine::tween;

void MovingObstacleController::Awake()
{
    Expose(kClearWayTest, [this] { ClearWayTest(); });
}

void MovingObstacleController::Set_Path(const std::vector<Float_Vector>& pathData)
{
    _listPathData.clear();
    // The height in the level data is ignored; each point gets the figure's own fixed offset.
    for (const auto& p : pathData) _listPathData.push_back({p.x, _offSetInY, p.z});
    if (!_listPathData.empty()) transform().SetPosition(_listPathData.front());
}

void MovingObstacleController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine MovingObstacleController::StartRoutine()
{
    co_await engine::WaitForSeconds(0.5f);
    auto* generator = LevelGenerator::Instance();
    if (generator && generator->rotateType == RotateType::Reverse) {
        const engine::Bounds bounds = generator->Get_PlaneBound();
        const Vec3 min = bounds.min(), max = bounds.max();
        // Mirrors the point through the plane's centre on both axes, a half turn of the lot. With
        // x from -50 to 50, a point at x = 20 goes to -50 + 50 - 20 = -20.
        for (Vec3& p : _listPathData) p = {min.x + max.x - p.x, _offSetInY, min.z + max.z - p.z};
        if (!_listPathData.empty()) transform().SetPosition(_listPathData.front());
    }
    StartAnimation();
}

void MovingObstacleController::StartAnimation()
{
    if (_isCollided || _listPathData.size() < 2) return;
    // Each walk reverses the list first, so points stored as A, B, C are walked C, B, A, then A,
    // B, C. The figure is therefore moved to the last stored point before its first walk; later
    // walks start where the one before ended. Fewer than two points give no walk.
    std::reverse(_listPathData.begin(), _listPathData.end());
    transform().SetPosition(_listPathData.front());
    engine::Ref<MovingObstacleController> self(this);
    _pathAnim =
        tween::Path(transform(), _listPathData, static_cast<float>(_listPathData.size()) * AnimSpeed, tween::PathType::CatmullRom)
            .Resolution(10)
            .Ease(tween::Ease::Linear)
            .LookAtPath()
            .OnUpdate([self] {
                if (self) self->LookAhead();
            })
            .OnComplete([self] {
                if (self) self->GiveRotation();
            })
            .Link(gameObject());
}

bool MovingObstacleController::Is_Something_In_Front() const
{
    engine::RaycastHit hit;
    // The ray starts 3 units above the figure's origin and reaches 6 units along its facing. A hit
    // without a game object counts as blocked; one on an object not tagged as a vehicle doesn't.
    if (!engine::Physics::Raycast(transform().position() + Vec3{0, 3, 0}, transform().forward(), hit, 6.f)) return false;
    const engine::GameObject* object = hit.gameObject();
    return !object || object->CompareTag("Vehicle");
}

void MovingObstacleController::LookAhead()
{
    if (!Is_Something_In_Front()) return;
    _pathAnim.Pause();
    // At most one repeating test may run, so a test already pending isn't added again.
    if (!IsInvoking(kClearWayTest)) InvokeRepeating(kClearWayTest, 0.5f, 0.5f);
}

void MovingObstacleController::ClearWayTest()
{
    if (Is_Something_In_Front()) return;
    _pathAnim.Play();
    CancelInvoke(kClearWayTest);
}

void MovingObstacleController::GiveRotation()
{
    engine::Ref<MovingObstacleController> self(this);
    auto walkOn = [self] {
        if (self) self->StartAnimation();
    };
    // The half turn is relative to the present heading, so the same call serves both ends of the
    // path.
    _JumpRot = tween::LocalRotate(transform(), {0.f, 180.f, 0.f}, 0.6f).Relative().Ease(tween::Ease::Linear).Link(gameObject());
    if (_pathEndAnimation == PathEndAnimation::Normal) {
        // Just one tween may carry walkOn. If turn and jump both called it, the list would be
        // reversed twice and two walks would start.
        _JumpRot.OnComplete(walkOn);
        return;
    }
    const Vec3 p = transform().position();
    // Up 7 units and back to the same spot, in the same 0.6 seconds as the turn.
    _jumpPath = tween::Path(transform(), {p, p + Vec3{0, 7, 0}, p}, 0.6f, tween::PathType::CatmullRom)
                    .Ease(tween::Ease::Linear)
                    .OnComplete(walkOn)
                    .Link(gameObject());
}

void MovingObstacleController::OnTriggerStay(engine::Collider& other)
{
    // Enter and stay events both arrive here, so the flag makes sure that the figure is thrown
    // once. A car that merely stands in the trigger does no harm.
    if (_isCollided || !other.gameObject().CompareTag("Vehicle")) return;
    auto* car = other.GetComponent<VehicleController>();
    if (!car || !car->Is_Moving_In_Field()) return;
    // All tweens must end before physics takes over, or they would go on writing the position and
    // rotation. The pending way test has to go as well, as it would try to play the path again.
    _pathAnim.Kill();
    _jumpPath.Kill();
    _JumpRot.Kill();
    CancelInvoke(kClearWayTest);
    StartCoroutine(Throw_Boy());
    car->StartCoroutine(car->On_Collide_With_Moving_Object());
    _isCollided = true;
}

engine::Routine MovingObstacleController::Throw_Boy()
{
    if (auto* sound = Audio::SoundManager::inst.get()) sound->Play("BoyHit");
    if (auto* game = Manager::GameManager::Instance.get()) game->StartCoroutine(game->Set_Temporary_Gravity());
    // As a trigger the box would pass through things; as a solid collider it lets the thrown body
    // hit them.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
    if (auto* walk = GetComponent<FigureWalk>()) walk->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetUseGravity(true);
        body->AddForce(GamePlayManager::Get_Boy_ThrowForceVector());
    }
    co_await engine::WaitForSeconds(0.3f);
    const Vec3 spin{static_cast<float>(engine::Random::Range(180, 360)), static_cast<float>(engine::Random::Range(180, 360)),
                    static_cast<float>(engine::Random::Range(180, 360))};
    engine::Ref<MovingObstacleController> self(this);
    _boyRot = tween::Rotate(transform(), spin, 3.f).Link(gameObject());
    _boyRot.OnUpdate([self] {
        // The spin ends at the first update that finds the figure below height 10, or after its 3
        // seconds.
        if (self && self->transform().position().y < 10.f) self->_boyRot.Kill();
    });
}

}  // namespace GamePlay
