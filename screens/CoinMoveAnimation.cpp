/*
 * Carries one coin from where it spawned to the counter by tweens on its own transform. Timing,
 * scatter radius and waypoints are read from the CoinAnimController singleton whenever a move
 * starts, so the coin holds no copy of them. The scatter tween leaves the coin alive, while either
 * flight to the target ends in Destroy_Coin, which removes the whole object.
 */
#include "screens/CoinMoveAnimation.h"

#include <vector>

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "screens/CoinAnimController.h"

namespace Screens {

namespace tween = engine::tween;

namespace {

// Null when no flight exists, so callers check it before reading a setting.
const CoinAnimController* Flight() { return CoinAnimController::Instance(); }

}  // namespace

void CoinMoveAnimation::Awake()
{
    // A reference assigned beforehand is kept.
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
}

engine::Vec3 CoinMoveAnimation::Get_Random_Pos() const
{
    engine::Vec2 p;
    // Points are drawn from the square and redrawn until one lies in the unit disc, which keeps
    // the spread even: (0.8, 0.8) gives 1.28 and is drawn again, (0.6, 0.6) gives 0.72 and stays.
    do p = {engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)};
    while (p.x * p.x + p.y * p.y > 1.f);
    const CoinAnimController* flight = Flight();
    // The radius is multiplied by the flight's world scale because the result is a world position.
    const float radius = flight ? flight->scatterRadius * flight->transform().lossyScale().x : 1.f;
    const engine::Vec3 at = transform().position();
    return {at.x + p.x * radius, at.y + p.y * radius, 0.f};
}

void CoinMoveAnimation::Move_To_Random_Position()
{
    const float time = Flight() ? Flight()->scatterTime : 0.1f;
    tween::Move(transform(), Get_Random_Pos(), time).Link(gameObject());
}

void CoinMoveAnimation::Move_To_Target(engine::ui::RectTransform& target)
{
    // The target's position is read once here, so a target that moves during the 0.6 seconds is
    // not followed.
    tween::Move(transform(), target.transform().position(), 0.6f)
        .Ease(tween::Ease::Linear)
        .Link(gameObject())
        .OnComplete([self = engine::Ref(this)] {
            if (self) self->Destroy_Coin();
        });
}

void CoinMoveAnimation::Move_To_Target_WithPath()
{
    const CoinAnimController* flight = Flight();
    if (!flight) return;
    std::vector<engine::Vec3> points;
    // Waypoints whose object is gone are skipped; if none is left, no tween starts.
    for (const auto& point : flight->path)
        if (auto* rect = point.get()) points.push_back(rect->transform().position());
    if (points.empty()) return;
    tween::Path(transform(), points, flight->travelTime, tween::PathType::Linear)
        .Resolution(10)
        .Ease(tween::Ease::Linear)
        .Link(gameObject())
        .OnComplete([self = engine::Ref(this)] {
            if (self) self->Destroy_Coin();
        });
}

void CoinMoveAnimation::Destroy_Coin() { engine::Destroy(&gameObject()); }

}  // namespace Screens
