#pragma once
// Behaviour attached to a scene object. The engine calls the hooks; game components override them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
// Defined by the physics layer (class Collider : public Component); trigger hooks name it.
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Hooks, in the order the engine calls them over a component's life.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's layer changed (for followers such as colliders; not a script hook).
    virtual void OnLayerChanged() {}

    // Routines belong to this component: they stop when it is destroyed or its object deactivates.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Named operations: reachable by SendMessage and by the delayed and repeating calls below.
    void Expose(const std::string& operation, std::function<void()> body);
    bool HasOperation(const std::string& operation) const;
    bool CallOperation(const std::string& operation);
    void Invoke(const std::string& operation, float delaySeconds);
    void InvokeRepeating(const std::string& operation, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;

    // Used by the engine only.
    // The per-frame and trigger hooks a component's type overrides; the engine and the physics
    // scene call each hook only on the components that have it.
    enum HookBits : std::uint8_t {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kFrameHooks = 7,
        kTriggerEnterHook = 8,
        kTriggerStayHook = 16,
        kTriggerExitHook = 32,
        kAllHooks = 63
    };
    std::uint8_t hooks() const { return hooks_; }
    void SetHooks(std::uint8_t hooks) { hooks_ = hooks; }
    // The order the engine calls it in: its object's creation, then its own.
    std::uint64_t hookOrder = 0;
    struct LifeState {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
        bool destroyed = false;
    };
    LifeState& life() { return life_; }
    void AttachTo(GameObject& owner) { owner_ = &owner; }
    // Readable type name for log lines.
    virtual std::string TypeName() const;

private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    std::uint8_t hooks_ = kAllHooks;
    LifeState life_;
    std::map<std::string, std::function<void()>> operations_;
};

// `Behaviour` reads better for game scripts; it is the same thing.
using Behaviour = Component;

// Which per-frame and trigger hooks T overrides (any class between T and Component counts). A
// hook the engine cannot see (declared private) counts as overridden.
template <class T>
constexpr std::uint8_t HooksOf()
{
    using Plain = void (Component::*)();
    using Trigger = void (Component::*)(Collider&);
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; }) hooks |= Component::kFixedUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; }) hooks |= Component::kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; }) hooks |= Component::kLateUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>; })
        hooks |= Component::kTriggerEnterHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Trigger>; })
        hooks |= Component::kTriggerStayHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Trigger>; })
        hooks |= Component::kTriggerExitHook;
    return hooks;
}

}  // namespace engine

#include "platform/scene/GameObject.h"

namespace engine {

// Inline: asked all over every frame.
inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
T* Component::GetComponent() const
{
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const
{
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
