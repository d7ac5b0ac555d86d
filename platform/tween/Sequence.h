#pragma once
// A sequence: tweens, pauses and callbacks on one timeline, played as one tween.
//
//   tween::Sequence()
//       .Append(tween::LocalRotate(t, e + Vec3{a, 0, b}, 0.12f).Ease(Ease::Linear))
//       .AppendCallback([self = Ref(this), car = Ref(&object)] {
//           if (self && car) self->ShowEmoji(*car);  // both may be gone by then
//       })
//       .Append(tween::LocalRotate(t, e, 0.12f).Ease(Ease::OutSine).ShortestWay())
//       .Link(object);
//
// Build it right away: tweens and callbacks can be added until its first update. A tween put
// into a sequence belongs to it from then on (its controls are refused; kill the sequence).
// Sequences are linear unless given an ease; Incremental loops play as Restart.
#include <functional>

#include "platform/tween/Tween.h"

namespace engine::tween {

class Sequence : public TweenHandle<Sequence> {
public:
    // A new, empty sequence; it plays from the next update of its phase on.
    Sequence();

    Sequence& Append(const Tween& tween);  // after everything so far
    Sequence& Join(const Tween& tween);    // alongside the tween last added
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // A sequence is a tween: it can be stored as one, or nested in another sequence.
    operator Tween() const { return Tween(id()); }

private:
    using TweenHandle::TweenHandle;
    bool Add(double at, const Tween& tween, const char* operation);
};

}  // namespace engine::tween
