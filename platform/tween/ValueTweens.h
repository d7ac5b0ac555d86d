#pragma once
// Tweens of any value reached through a getter and a setter: a slider's fill, a counter shown
// in a label, a colour, a camera's field of view. The value type follows the end value.
//
//   tween::To([&] { return shown; }, [&](int v) { label.SetText("+" + std::to_string(v)); }, coins, 0.4f)
//       .Ease(Ease::Linear).Link(*this);
//
// Link the tween to the object that owns what the lambdas touch, so it dies with that object.
#include <functional>
#include <type_traits>

#include "platform/core/MathUtil.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenValue.h"

namespace engine::tween {

template <TweenValue T>
using Getter = std::function<T()>;
template <TweenValue T>
using Setter = std::function<void(const T&)>;

// float, int (rounded to the nearest), Vec2, Vec3, Vec4 or Quat.
template <TweenValue T>
Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end, float duration);

// An RGBA colour.
Tween Color(Getter<Vec4> getter, Setter<Vec4> setter, const Vec4& end, float duration);
// Only the alpha of an RGBA colour; the other channels are left as they are at every step.
Tween Fade(Getter<Vec4> getter, Setter<Vec4> setter, float endAlpha, float duration);

}  // namespace engine::tween
