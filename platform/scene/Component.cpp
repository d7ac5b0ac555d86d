#include "platform/scene/Component.h"

#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Engine.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

void Component::SetEnabled(bool value)
{
    if (enabled_ == value) return;
    enabled_ = value;
    if (owner_) Engine::Get().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !life_.destroyed && owner_ && owner_->activeInHierarchy(); }

std::string Component::TypeName() const { return Demangle(typeid(*this).name()); }

RoutineHandle Component::StartCoroutine(Routine routine)
{
    if (life_.destroyed || !owner_ || !owner_->activeInHierarchy()) {
        // As in the usual engines, an inactive object cannot run routines.
        Log::Error("Routine not started: " + TypeName() + " on " + name() + " is inactive");
        return {};
    }
    return Engine::Get().routines().Start(std::move(routine), id(), TypeName() + " on " + name());
}

void Component::StopCoroutine(const RoutineHandle& handle) { Engine::Get().routines().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Get().routines().StopAllOwnedBy(id()); }

void Component::Expose(const std::string& operation, std::function<void()> body) { operations_[operation] = std::move(body); }

bool Component::HasOperation(const std::string& operation) const { return operations_.count(operation) > 0; }

bool Component::CallOperation(const std::string& operation)
{
    auto it = operations_.find(operation);
    if (it == operations_.end()) return false;
    auto body = it->second;  // the operation may replace itself
    return Guarded(TypeName() + "." + operation, body);
}

void Component::Invoke(const std::string& operation, float delaySeconds) { InvokeRepeating(operation, delaySeconds, 0.f); }

void Component::InvokeRepeating(const std::string& operation, float delaySeconds, float repeatSeconds)
{
    if (!HasOperation(operation)) {
        Log::Error("Trying to Invoke method: " + TypeName() + "." + operation + " couldn't be called.");
        return;
    }
    Ref<Component> self(this);
    Engine::Get().timers().Schedule(id(), operation, Time::time() + double{delaySeconds}, repeatSeconds, [self, operation] {
        if (Component* c = self.get()) c->CallOperation(operation);
    });
}

void Component::CancelInvoke(const std::string& operation) { Engine::Get().timers().Cancel(id(), operation); }

void Component::CancelInvoke() { Engine::Get().timers().CancelAll(id()); }

bool Component::IsInvoking(const std::string& operation) const { return Engine::Get().timers().IsScheduled(id(), operation); }

}  // namespace engine
