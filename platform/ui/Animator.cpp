/*
 * Plays animation clips on a GameObject through a state machine steered by named parameters. Each
 * update enters the default state if one is pending, takes at most one transition, moves the
 * clock, poses the object and then fires the events the clock passed. EnterState is the way into
 * every state; it raises stateSerial_, by which FireEvents notices that a handler has switched
 * states. The clock is never wrapped for looping clips: Sample and FireEvents fold it into the
 * clip's length themselves, and exit times count whole rounds.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

const char* ParameterTypeName(AnimatorParameterType t)
{
    switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "parameter";
}

// Writes one sampled value to its property. Narrower properties take the leading components, so
// single numbers travel in x.
void Apply(GameObject& target, const AnimationTrack& track, const Vec4& v)
{
    Transform& t = target.transform();
    switch (track.property) {
    case AnimatedProperty::LocalPosition: t.SetLocalPosition(Vec3{v}); break;
    case AnimatedProperty::AnchoredPosition: ui::RectTransform::Of(target).SetAnchoredPosition(Vec2{v}); break;
    case AnimatedProperty::LocalScale: t.SetLocalScale(Vec3{v}); break;
    case AnimatedProperty::LocalEulerAngles: t.SetLocalEulerAngles(Vec3{v}); break;
    case AnimatedProperty::Alpha:
        // A CanvasGroup takes the alpha alone; without one, it is set on every graphic of this
        // object.
        if (auto* group = target.GetComponent<ui::CanvasGroup>()) {
            group->SetAlpha(v.x);
        } else {
            for (ui::Graphic* g : target.GetComponents<ui::Graphic>()) g->SetAlpha(v.x);
        }
        break;
    case AnimatedProperty::Color:
        for (ui::Graphic* g : target.GetComponents<ui::Graphic>()) g->SetColor(v);
        break;
    case AnimatedProperty::Active:
        // The track is sampled on every update, so SetActive is called only when the state really
        // changes.
        if (target.activeSelf() != (v.x >= 0.5f)) target.SetActive(v.x >= 0.5f);
        break;
    case AnimatedProperty::Float:
        if (track.setter) track.setter(target, v.x);
        break;
    }
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    controller_ = std::move(controller);
    // Values set under the previous controller are dropped and the new defaults loaded. Entry
    // waits for the next Advance, so parameters set right after this call already count in the
    // first transition test.
    params_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters()) params_[p.name] = {p.type, p.defaultValue};
    stateIndex_ = -1;
    pendingEntry_ = true;
}

void Animator::Warn(const std::string& line)
{
    // The insert succeeds only for a line not seen before, so a problem met on every update is
    // logged once per animator.
    if (warned_.insert(line).second) Log::Error("Animator on " + gameObject().name() + ": " + line);
}

// Lookup for the setters. An unknown name or a wrong type is logged on each call and gives null,
// and the setter then changes nothing.
Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType wanted, const char* what)
{
    auto it = params_.find(name);
    if (it == params_.end() && controller_) {
        // Parameters added to the controller after it was assigned.
        if (const auto* p = controller_->FindParameter(name)) it = params_.emplace(name, Param{p->type, p->defaultValue}).first;
    }
    if (it == params_.end()) {
        Log::Error("Animator on " + gameObject().name() + ": " + what + " of unknown parameter '" + name + "'");
        return nullptr;
    }
    if (it->second.type != wanted) {
        Log::Error("Animator on " + gameObject().name() + ": " + what + " of '" + name + "', which is a " +
                   ParameterTypeName(it->second.type) + " parameter");
        return nullptr;
    }
    return &it->second;
}

// Quiet lookup for getters and conditions: it neither logs nor checks the type, and its callers
// read a missing parameter as 0 or false.
const Animator::Param* Animator::PeekParam(const std::string& name) const
{
    const auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& name)
{
    // The trigger stays set until a transition uses it or ResetTrigger clears it; setting it twice
    // before then has the effect of once.
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1.f;
}

void Animator::ResetTrigger(const std::string& name)
{
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0.f;
}

void Animator::SetBool(const std::string& name, bool value)
{
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->value = value ? 1.f : 0.f;
}

bool Animator::GetBool(const std::string& name) const
{
    const Param* p = PeekParam(name);
    return p && p->value != 0.f;
}

void Animator::SetInteger(const std::string& name, int value)
{
    // Stored as a float, which holds whole numbers exactly up to 16,777,216 in size.
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->value = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const
{
    const Param* p = PeekParam(name);
    return p ? static_cast<int>(p->value) : 0;
}

void Animator::SetFloat(const std::string& name, float value)
{
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->value = value;
}

float Animator::GetFloat(const std::string& name) const
{
    const Param* p = PeekParam(name);
    return p ? p->value : 0.f;
}

const AnimatorState* Animator::state() const
{
    // The index is -1 from SetController until a state is entered, so callers must expect null.
    if (!controller_ || stateIndex_ < 0 || stateIndex_ >= static_cast<int>(controller_->states().size())) return nullptr;
    return &controller_->states()[static_cast<std::size_t>(stateIndex_)];
}

const std::string& Animator::currentStateName() const
{
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    const AnimatorState* s = state();
    return s ? s->name : none;
}

float Animator::ClipLength() const
{
    const AnimatorState* s = state();
    return s && s->clip ? s->clip->duration() : 0.f;
}

float Animator::normalizedTime() const
{
    const float length = ClipLength();
    // Can exceed 1: a 2 s clip at 5 s gives 2.5. A state without a clip, or with an empty one,
    // reads as finished, so an exit time of up to 1 passes at once.
    return length > 0.f ? time_ / length : 1.f;
}

void Animator::Play(const std::string& name, float normalizedTime)
{
    if (!controller_) {
        Log::Error("Animator on " + gameObject().name() + ": Play of '" + name + "' without a controller");
        return;
    }
    const auto& states = controller_->states();
    const auto it = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
    if (it == states.end()) {
        Log::Error("Animator on " + gameObject().name() + ": Play of unknown state '" + name + "'");
        return;
    }
    // Cancels a waiting default entry, which would otherwise replace this state on the next
    // Advance.
    pendingEntry_ = false;
    const auto index = static_cast<int>(it - states.begin());
    const float length = it->clip ? it->clip->duration() : 0.f;
    // The start is a share of the clip: 0.5 of a 2 s clip begins at 1 s. Negative values start at
    // 0, and a state without a clip starts at 0 too.
    EnterState(index, std::max(0.f, normalizedTime) * length);
}

void Animator::OnEnable()
{
    // Enabling starts over from the default state, unless keepStateOnDisable is set and a state
    // had already been entered.
    if (!keepStateOnDisable || stateIndex_ < 0) pendingEntry_ = true;
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::EnterState(int index, float time)
{
    stateIndex_ = index;
    time_ = time;
    // Lets the next FireEvents include an event lying exactly on the starting time, which its
    // window would otherwise leave out.
    firstStep_ = true;
    // Raised even when the same state is entered again, a change that comparing state indexes
    // would miss.
    ++stateSerial_;
    // Poses the object at once, so the old state's pose does not linger until the next update.
    Sample(time_);
}

// Every condition must hold, and an empty list holds. A missing parameter counts as 0, so IfNot
// holds for it and If does not.
bool Animator::ConditionsHold(const AnimatorTransition& t) const
{
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = PeekParam(c.parameter);
        const float v = p ? p->value : 0.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorCondition::Mode::If: ok = v != 0.f; break;
        case AnimatorCondition::Mode::IfNot: ok = v == 0.f; break;
        case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
        case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
        // An exact comparison, which suits whole numbers and flags better than computed fractions.
        case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
        case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions()
{
    const std::string& current = currentStateName();
    const AnimatorTransition* chosen = nullptr;
    // Transitions from any state come first, then those of the current state, each in order.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            const bool fromAny = t.from.empty();
            if (fromAny != (pass == 0)) continue;
            if (!fromAny && t.from != current) continue;
            // Without this test, an any-state transition whose condition stays true would re-enter
            // its target on each update and keep it at its beginning.
            if (fromAny && t.to == current && !t.canTransitionToSelf) continue;
            // Normalized time keeps growing over loops, so an exit time of 1.5 on a looping clip
            // waits until halfway through the second round.
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            chosen = &t;
            break;
        }
    }
    if (!chosen) return false;
    // Only the chosen transition uses up its triggers; those of rejected ones stay set for later
    // updates, and bools and numbers are never cleared.
    for (const AnimatorCondition& c : chosen->conditions)
        if (auto it = params_.find(c.parameter); it != params_.end() && it->second.type == AnimatorParameterType::Trigger)
            it->second.value = 0.f;
    const auto& states = controller_->states();
    const auto target = std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == chosen->to; });
    if (target == states.end()) {
        Warn("transition to unknown state '" + chosen->to + "'");
        return false;
    }
    EnterState(static_cast<int>(target - states.begin()), 0.f);
    return true;
}

void Animator::Advance(float seconds)
{
    if (!controller_) return;
    if (pendingEntry_) {
        // Cleared before the search, so a missing default state is not looked for again until
        // something asks for entry anew.
        pendingEntry_ = false;
        const auto& states = controller_->states();
        const auto it = std::find_if(states.begin(), states.end(),
                                     [&](const AnimatorState& s) { return s.name == controller_->defaultState(); });
        if (it == states.end()) {
            Warn("no default state");
            return;
        }
        EnterState(static_cast<int>(it - states.begin()), 0.f);
    }
    if (!state()) return;
    // Comes before the clock moves, so a state entered here receives this update's whole time
    // step. The state is read again below because it may have changed.
    TryTransitions();

    const AnimatorState& s = *state();
    const float from = time_;
    // Both speeds multiply: 0.1 s at speed 2 in a state of speed 0.5 moves 0.1 s. A negative
    // product moves the clock back, and FireEvents then fires nothing.
    time_ += seconds * speed * s.speed;
    Sample(time_);
    // Copied and cleared before events run, because a handler that calls Play sets the flag again
    // for the new state, and that must survive.
    const bool includeStart = firstStep_;
    firstStep_ = false;
    FireEvents(from, time_, includeStart);
}

void Animator::Sample(float time)
{
    const AnimatorState* s = state();
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    const float length = clip.duration();
    // A clip that does not loop holds its last moment. A looping one wraps: 5 s into a 2 s clip
    // shows 1 s, and exactly 2 s shows the start.
    float t = std::min(time, length);
    if (clip.loop() && length > 0.f) t = std::fmod(time, length);
    for (const AnimationTrack& track : clip.tracks()) {
        GameObject* target = &gameObject();
        if (!track.path.empty()) {
            // Looked up afresh for each sample, so no pointer to a child is kept between updates.
            // A missing child skips its own track and the others still play.
            Transform* found = transform().Find(track.path);
            if (!found) {
                Warn("clip '" + clip.name() + "' animates missing object '" + track.path + "'");
                continue;
            }
            target = &found->gameObject();
        }
        Guarded("Animator track " + track.path, [&] { Apply(*target, track, track.Sample(t)); });
    }
}

// Fires the events between two clock positions in time order. Returns false as soon as a handler
// leaves this animator gone, disabled or in a newly entered state, since the remaining events
// belong to a run that is over.
bool Animator::FireEvents(float from, float to, bool includeStart)
{
    const AnimatorState* s = state();
    if (!s || !s->clip || s->clip->events().empty() || to < from) return true;
    std::shared_ptr<const AnimationClip> clip = s->clip;  // kept alive while events run
    std::vector<const AnimationEvent*> events;
    for (const auto& e : clip->events()) events.push_back(&e);
    // Sorts pointers, as the shared clip is const; the stable sort keeps events of equal time in
    // the order they were added.
    std::stable_sort(events.begin(), events.end(), [](auto* a, auto* b) { return a->time < b->time; });

    const long long serial = stateSerial_;
    Ref<Animator> self(this);
    auto fire = [&](const AnimationEvent& e) {
        if (e.callback) {
            Guarded("Animator event at " + std::to_string(e.time), e.callback);
        } else if (!e.operation.empty()) {
            gameObject().SendMessage(e.operation);
        }
        // self is tested first: the handler may have destroyed this animator, and its members must
        // not be read then.
        return self && stateSerial_ == serial && isActiveAndEnabled();
    };

    const float length = clip->duration();
    if (!clip->loop() || length <= 0.f) {
        // The window leaves out its start and includes its end, so an event at 0.5 fires in the
        // step from 0 to 0.5 and not again from 0.5 to 1. The first step after entry includes its
        // start too.
        for (const AnimationEvent* e : events)
            if ((e->time > from || (includeStart && e->time >= from)) && e->time <= to)
                if (!fire(*e)) return false;
        return true;
    }
    // A looping clip fires its events again on every round it passes through.
    const auto first = static_cast<long long>(std::floor(from / length));
    // Bounds the work for a very short clip and a long step: at most 101 rounds are visited, and
    // events of rounds beyond them do not fire.
    const auto last = std::min(static_cast<long long>(std::floor(to / length)), first + 100);
    for (long long round = first; round <= last; ++round) {
        const float base = static_cast<float>(round) * length;
        // The part of this round that was passed, in clip time. For a 2 s clip going from 1.5 to
        // 4.5 the rounds cover 1.5 to 2, 0 to 2 and 0 to 0.5, so an event at 0.3 fires twice.
        const float lo = std::max(from, base) - base;
        const float hi = std::min(to, base + length) - base;
        // Rounds after the first include their start, so an event at 0 fires on each wrap. The
        // clip's end is the next round's start, so an event placed exactly at the length does not
        // fire in a loop.
        const bool startsRound = round > first || includeStart;
        for (const AnimationEvent* e : events)
            if ((e->time > lo || (startsRound && e->time >= lo)) && e->time <= hi && e->time < length)
                if (!fire(*e)) return false;
    }
    return true;
}

}  // namespace engine
