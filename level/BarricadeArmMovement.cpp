/*
 * Swings the arm about its x axis between level and -60 degrees with eased tweens; opening kills a
 * running close, while a close requested during the lift is dropped.
 */
#include "level/BarricadeArmMovement.h"

#include "platform/tween/Tweens.h"

namespace GamePlay {

void BarricadeArmMovement::OpenBarricade()
{
    if (_close.IsActive()) _close.Kill();
    _open = engine::tween::LocalRotate(transform(), {-60.f, 0.f, 0.f}, _time).Ease(engine::tween::Ease::OutSine);
}

void BarricadeArmMovement::Close_Barricade()
{
    // An arm still lifting finishes first.
    if (_open.IsActive() && _open.IsPlaying()) return;
    _close = engine::tween::LocalRotate(transform(), {0.f, 0.f, 0.f}, _time).Ease(engine::tween::Ease::OutSine);
}

}  // namespace GamePlay
