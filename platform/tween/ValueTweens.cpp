/*
 * Wraps a getter and setter pair in a property tween and hands it to the registry, which owns it
 * from then on, while the caller receives a Tween handle. To, Color and Fade share this one path
 * and differ in value type and kind name.
 */
#include "platform/tween/ValueTweens.h"

#include <memory>

#include "platform/tween/Checks.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/TweenRegistry.h"

namespace engine::tween {
namespace {

template <TweenValue T>
Tween Make(const char* kind, Getter<T> getter, Setter<T> setter, const T& end, float duration)
{
    auto core = std::make_unique<detail::PropertyTween<T>>(kind, std::move(getter), std::move(setter), end,
                                                           detail::CheckedDuration(kind, duration));
    return Tween(detail::Registry::Get().Add(std::move(core)));
}

}  // namespace

template <TweenValue T>
Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end, float duration)
{
    return Make<T>("To", std::move(getter), std::move(setter), end, duration);
}

// The template's body is visible only here, so each type allowed by TweenValue needs its own
// instantiation to link.
template Tween To<float>(Getter<float>, Setter<float>, float, float);
template Tween To<int>(Getter<int>, Setter<int>, int, float);
template Tween To<Vec2>(Getter<Vec2>, Setter<Vec2>, Vec2, float);
template Tween To<Vec3>(Getter<Vec3>, Setter<Vec3>, Vec3, float);
template Tween To<Vec4>(Getter<Vec4>, Setter<Vec4>, Vec4, float);
template Tween To<Quat>(Getter<Quat>, Setter<Quat>, Quat, float);

Tween Color(Getter<Vec4> getter, Setter<Vec4> setter, const Vec4& end, float duration)
{
    return Make<Vec4>("Color", std::move(getter), std::move(setter), end, duration);
}

Tween Fade(Getter<Vec4> getter, Setter<Vec4> setter, float endAlpha, float duration)
{
    auto alpha = [getter] { return getter().a; };
    // Reads the current colour at every step and replaces only alpha, so changes made to the other
    // channels meanwhile survive. Both lambdas hold copies, since the parameters are gone when the
    // tween runs.
    auto setAlpha = [getter, setter](const float& a) {
        Vec4 colour = getter();
        colour.a = a;
        setter(colour);
    };
    return Make<float>("Fade", alpha, setAlpha, endAlpha, duration);
}

}  // namespace engine::tween
