/*
 * Carries out the options and controls of the handles. A handle holds just an id, so each call
 * looks its core up in the registry first and does nothing when there is none. Timing options go
 * through Configurable and controls through Controllable, which refuse a tween that has a parent;
 * other options take the core straight from Core(). Calls that can run callbacks, getters or
 * setters at once hold a Registry::Busy until they return.
 */
#include "platform/tween/Tween.h"

#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenRegistry.h"

namespace engine::tween {
namespace {

using detail::Registry;
using detail::TweenCore;

// A bad delay on a MoveX tween is logged as "tween MoveX.Delay: ...".
void Complain(const TweenCore& core, const char* operation, const std::string& why)
{
    Log::Error(std::string("tween ") + core.kind() + "." + operation + ": " + why);
}

// The sequence a tween ultimately plays in (itself when top-level).
const TweenCore& Root(const TweenCore& core)
{
    // Sequences nest, so this may climb several parents: from a tween in B, itself in A, it ends
    // at A.
    const TweenCore* c = &core;
    while (c->parent) c = c->parent;
    return *c;
}

// Controls steer top-level tweens only; a tween inside a sequence moves with its sequence.
TweenCore* Controllable(TweenCore* core, const char* operation)
{
    // A null core passes through without a log line, so a control on an ended tween is silent.
    if (core && core->parent) {
        Complain(*core, operation, "the tween is inside a sequence; control the sequence instead");
        return nullptr;
    }
    return core;
}

}  // namespace

template <class Self>
TweenCore* TweenHandle<Self>::Core() const
{
    return Registry::Get().Resolve(id_);
}

// SequenceCore::Insert has already worked the tween's delay and full length into the timeline, so
// a later change would not reach the item.
template <class Self>
TweenCore* TweenHandle<Self>::Configurable(const char* option) const
{
    TweenCore* core = Core();
    if (core && core->parent) {
        Complain(*core, option, "timing of a tween inside a sequence is fixed once it is added");
        return nullptr;
    }
    return core;
}

// Open to tweens inside a sequence too, since the ease does not alter their length. An unknown
// value is logged and the old ease stays.
template <class Self>
Self& TweenHandle<Self>::Ease(tween::Ease ease)
{
    if (TweenCore* core = Core()) {
        if (static_cast<int>(ease) < 0 || static_cast<int>(ease) >= kEaseCount)
            Complain(*core, "Ease", "unknown ease " + std::to_string(static_cast<int>(ease)));
        else core->ease = ease;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Ease(tween::Ease ease, float overshoot)
{
    Ease(ease);
    if (TweenCore* core = Core()) core->overshoot = overshoot;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Delay(float seconds)
{
    if (TweenCore* core = Configurable("Delay")) {
        // Written as a negation so that NaN, which fails both tests, is logged and becomes 0 just
        // as -0.5 does.
        if (!(seconds >= 0.f)) Complain(*core, "Delay", "negative delay " + std::to_string(seconds) + " taken as 0");
        core->delay = seconds > 0.f ? seconds : 0.f;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Loops(int count, LoopType type)
{
    if (TweenCore* core = Configurable("Loops")) {
        // -1 stays as endless; 0 and -3 become 1. The loop type is stored in either case.
        if (count == 0 || count < -1) {
            Complain(*core, "Loops", "loop count " + std::to_string(count) + " taken as 1");
            count = 1;
        }
        core->loops = count;
        core->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::UpdateOn(UpdateType type)
{
    if (TweenCore* core = Configurable("UpdateOn")) core->updateType = type;
    return self();
}

// A tween has one target, so this replaces the object it was created for. A sequence's own target
// counts beside those of its tweens, as SequenceCore::BoundTo shows.
template <class Self>
Self& TweenHandle<Self>::Link(ObjectId target)
{
    if (TweenCore* core = Core()) core->target = target;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Link(const Object& target)
{
    return Link(target.id());
}

// Transform tweens are bound by the id of their game object, so the transform passes on its
// owner's id.
template <class Self>
Self& TweenHandle<Self>::Link(const Transform& target)
{
    return Link(target.gameObject().id());
}

template <class Self>
Self& TweenHandle<Self>::AutoKill(bool value)
{
    if (TweenCore* core = Core()) core->autoKill = value;
    return self();
}

// There is one slot for each event, so a second OnStart replaces the first; the other callbacks
// work the same way.
template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback)
{
    if (TweenCore* core = Core()) core->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback)
{
    if (TweenCore* core = Core()) core->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback)
{
    if (TweenCore* core = Core()) core->onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback)
{
    if (TweenCore* core = Core()) core->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback)
{
    if (TweenCore* core = Core()) core->onKill = std::move(callback);
    return self();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) const
{
    TweenCore* core = Controllable(Core(), "Kill");
    if (!core) return;
    // Must cover both steps, since JumpToEnd can run callbacks before the kill. Unlike Complete(),
    // the kill does not depend on autoKill.
    Registry::Busy busy(Registry::Get());
    if (complete) core->JumpToEnd();
    Registry::Get().Kill(*core, true);
}

template <class Self>
void TweenHandle<Self>::Pause() const
{
    if (TweenCore* core = Controllable(Core(), "Pause")) core->playing = false;
}

// Sets the flag and no more; a finished tween stays at its end and needs Restart().
template <class Self>
void TweenHandle<Self>::Play() const
{
    if (TweenCore* core = Controllable(Core(), "Play")) core->playing = true;
}

template <class Self>
void TweenHandle<Self>::TogglePause() const
{
    if (TweenCore* core = Controllable(Core(), "TogglePause")) core->playing = !core->playing;
}

template <class Self>
void TweenHandle<Self>::Restart() const
{
    TweenCore* core = Controllable(Core(), "Restart");
    if (!core) return;
    Registry::Busy busy(Registry::Get());
    core->Restart();
}

template <class Self>
void TweenHandle<Self>::Complete() const
{
    TweenCore* core = Controllable(Core(), "Complete");
    if (!core) return;
    Registry::Busy busy(Registry::Get());
    core->JumpToEnd();
    // The kill is skipped when a callback has already done it, when an endless tween has no end to
    // reach, or when AutoKill(false) keeps the tween for a restart.
    if (!core->killed && core->complete() && core->autoKill) Registry::Get().Kill(*core, true);
}

// Also true of a paused tween and of a finished one kept by AutoKill(false). EndAwaiter waits on
// this answer.
template <class Self>
bool TweenHandle<Self>::IsActive() const
{
    return Core() != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const
{
    const TweenCore* core = Core();
    if (!core || core->complete()) return false;
    const TweenCore& root = Root(*core);
    // The root's state decides for a tween inside a sequence, but one whose turn has not come yet
    // is not playing.
    if (&root != core && !core->hasPlayed()) return false;
    return root.playing && !root.complete();
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const
{
    const TweenCore* core = Core();
    return core && core->complete();
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const
{
    const TweenCore* core = Core();
    if (!core) return 0.f;
    if (includeLoops) return static_cast<float>(core->elapsed());
    // Subtracting all the rounds of a finished tween would leave 0, so it gives the full round
    // instead. Before the end, 1.2 s elapsed with 2 rounds of 0.5 s completed gives 0.2.
    if (core->complete()) return core->duration;
    const double round = double{core->duration} * core->CompletedLoops();
    return static_cast<float>(core->elapsed() - round);
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const
{
    const TweenCore* core = Core();
    if (!core) return 0.f;
    if (!includeLoops) return core->duration;
    return core->infinite() ? std::numeric_limits<float>::infinity() : static_cast<float>(core->FullDuration());
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const
{
    const TweenCore* core = Core();
    return core ? core->CompletedLoops() : 0;
}

// The member templates are defined in this .cpp, so each handle type has to be instantiated here;
// a new one without its own line would fail to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// ---------------------------------------------------------------- options of some kinds

Tween& Tween::Relative(bool value)
{
    // The core answers false when the option does not fit its kind. An ended tween is skipped
    // silently; the options below follow the same pattern.
    if (TweenCore* core = Core(); core && !core->SetRelative(value))
        Complain(*core, "Relative", "not an option of this kind of tween");
    return *this;
}

Tween& Tween::From()
{
    Registry::Busy busy(Registry::Get());  // the getter and setter run now
    // Null means that no value was given, so the tween plays from its end value.
    if (TweenCore* core = Core(); core && !core->SetFrom(nullptr)) Complain(*core, "From", "not an option of this kind of tween");
    return *this;
}

// std::any keeps the exact type it is given: From(5) passes an int and From(5.f) a float, and the
// core decides whether it fits.
Tween& Tween::FromValue(const std::any& value)
{
    Registry::Busy busy(Registry::Get());
    if (TweenCore* core = Core(); core && !core->SetFrom(&value))
        Complain(*core, "From", "the value does not fit this kind of tween");
    return *this;
}

// ShortestWay() ends up here as well, so its complaint is logged under Mode.
Tween& Tween::Mode(RotateMode mode)
{
    if (TweenCore* core = Core(); core && !core->SetRotateMode(mode))
        Complain(*core, "Mode", "only rotations to Euler angles have a rotate mode");
    return *this;
}

Tween& Tween::LookAtPath(float lookAhead)
{
    if (TweenCore* core = Core(); core && !core->SetLookAtPath(lookAhead))
        Complain(*core, "LookAtPath", "only path tweens can face along their path");
    return *this;
}

Tween& Tween::Closed(bool value)
{
    if (TweenCore* core = Core(); core && !core->SetClosedPath(value))
        Complain(*core, "Closed", "only path tweens can be closed");
    return *this;
}

Tween& Tween::Resolution(int samplesPerSegment)
{
    if (TweenCore* core = Core(); core && !core->SetPathResolution(samplesPerSegment))
        Complain(*core, "Resolution", "only path tweens have a resolution");
    return *this;
}

// ---------------------------------------------------------------- all tweens

int KillAll(ObjectId target, bool complete) { return Registry::Get().KillBoundTo(target, complete); }
int KillAll(const Object& target, bool complete) { return KillAll(target.id(), complete); }
// Goes by the owning game object, the same id that Link(const Transform&) stores.
int KillAll(const Transform& target, bool complete) { return KillAll(target.gameObject().id(), complete); }
int KillAll() { return Registry::Get().KillEverything(); }
int ActiveCount() { return Registry::Get().TopLevelCount(); }

}  // namespace engine::tween
