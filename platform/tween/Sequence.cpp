/*
 * Builds sequences through handles. Each call looks its sequence up again and refuses with a log
 * entry once that sequence has started. Append, Join and Insert differ in the start time they
 * choose and share Add, which checks the tween before inserting it. The chaining methods return
 * the sequence even after a refusal, so a chain carries on without the refused step.
 */
#include "platform/tween/Sequence.h"

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenRegistry.h"

namespace engine::tween {
namespace {

using detail::Registry;
using detail::SequenceCore;
using detail::TweenCore;

void Refuse(const char* operation, const std::string& why)
{
    Log::Error(std::string("tween Sequence.") + operation + ": " + why);
}

// The sequence behind a handle while it can still be built, else null (after logging why).
SequenceCore* Editable(TweenId id, const char* operation)
{
    // The cast is unchecked and relies on the constructor having registered a SequenceCore under
    // this id.
    auto* sequence = static_cast<SequenceCore*>(Registry::Get().Resolve(id));
    if (!sequence) return nullptr;
    if (sequence->startupDone()) {
        Refuse(operation, "the sequence has already started; build it before its first update");
        return nullptr;
    }
    return sequence;
}

}  // namespace

// The registry is given ownership of the core; the handle refers to it by id.
Sequence::Sequence() : TweenHandle(Registry::Get().Add(std::make_unique<SequenceCore>())) {}

bool Sequence::Add(double at, const Tween& tween, const char* operation)
{
    SequenceCore* sequence = Editable(id(), operation);
    if (!sequence) return false;
    TweenCore* core = Registry::Get().Resolve(tween.id());
    if (!core) {
        Refuse(operation, "the tween is not active (it ended, was killed or was never made)");
        return false;
    }
    bool holdsThis = false;  // putting a sequence inside itself, however deep
    // Climbs from this sequence through its parents. If A holds B, adding A to B finds A on the
    // way up and is refused.
    for (const TweenCore* c = sequence; c; c = c->parent) holdsThis = holdsThis || c == core;
    if (holdsThis) {
        Refuse(operation, "a sequence cannot hold itself");
        return false;
    }
    // A tween has a single parent pointer, so it can belong to one sequence at a time.
    if (core->parent) {
        Refuse(operation, std::string("the ") + core->kind() + " tween already belongs to a sequence");
        return false;
    }
    if (core->startupDone()) {
        Refuse(operation, std::string("the ") + core->kind() + " tween has already started");
        return false;
    }
    // Corrected rather than refused: the tween is still inserted, with its loop count set to 1.
    if (core->infinite()) {
        Refuse(operation, std::string("an endless ") + core->kind() + " tween plays once inside a sequence");
        core->loops = 1;
    }
    sequence->Insert(at, *core);
    return true;
}

Sequence& Sequence::Append(const Tween& tween)
{
    // The sequence is needed here to read its end; Add then makes its own checks, using the name
    // for its messages.
    if (auto* s = Editable(id(), "Append")) Add(s->end(), tween, "Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (auto* s = Editable(id(), "Join")) Add(s->lastInsertTime(), tween, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    // No lookup is needed first, because the time is given and Add checks the sequence itself.
    Add(atSeconds, tween, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto* s = Editable(id(), "AppendInterval")) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    // The callback goes at the end as it stands now. If the sequence cannot be edited, it is
    // dropped without being called.
    if (auto* s = Editable(id(), "AppendCallback")) s->InsertCallback(s->end(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    if (auto* s = Editable(id(), "InsertCallback")) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine::tween
