#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Transform.h"

namespace engine {

class Component;
template <class T>
constexpr std::uint8_t HooksOf();

class GameObject : public Object {
public:
    // Made in the active scene (or under parent, in the parent's scene).
    static GameObject& Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const
    {
        if (activeCache_ == ActiveCache::Unknown) RefreshActive();
        return activeCache_ == ActiveCache::Active && !destroyed_;
    }
    void SetActive(bool value);

    // The scene the object belongs to (its root's); 0 for objects kept across scene changes.
    int scene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        component.SetHooks(HooksOf<T>());
        AdoptComponent(std::move(owned));
        return component;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component of this object; logs when none has it.
    void SendMessage(const std::string& operation);

    // Lookups over every live object (active ones only, as usual).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Used by the engine.
    void AdoptComponent(std::unique_ptr<Component> component);
    void SetSceneId(int id) { sceneId_ = id; }
    int ownSceneId() const { return sceneId_; }
    bool destroyed() const { return destroyed_; }
    void MarkDestroyed() { destroyed_ = true; }
    bool pendingDestroy = false;
    std::vector<std::unique_ptr<Component>>& mutableComponents() { return components_; }
    // A component was added or destroyed: lookups by type look again.
    void ForgetLookups()
    {
        lookups_.clear();
        componentsStamp_ = ++stamps_;
    }
    // Unique in the process to this object and its components as they are now: a follower that
    // keeps a component found on it can tell whether to look again.
    std::uint64_t componentsStamp() const { return componentsStamp_; }
    // Moves on whenever any object's components change (or an object is made).
    static std::uint64_t componentChanges() { return stamps_; }
    // Runs the activation or deactivation hooks over the subtree after a change of state.
    void PropagateActive(bool wasActive);
    // The object's or an ancestor's active flag or parent changed: the subtree works its state out again.
    void InvalidateActive();
    // The order objects were made in; the frame's hooks follow it.
    std::uint64_t serial() const { return serial_; }
    void SetSerial(std::uint64_t serial) { serial_ = serial; }

private:
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    int sceneId_ = -1;
    std::uint64_t serial_ = 0;
    // Whether every active flag from here to the root is set; walked once after a change, since
    // the frame asks thousands of times.
    enum class ActiveCache : std::uint8_t { Unknown, Active, Inactive };
    mutable ActiveCache activeCache_ = ActiveCache::Unknown;
    void RefreshActive() const;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // GetComponent's answers by type (none included) since the components last changed: the
    // interface asks the same few questions of every element every frame.
    mutable std::vector<std::pair<const std::type_info*, void*>> lookups_;
    static inline std::uint64_t stamps_ = 0;
    std::uint64_t componentsStamp_ = ++stamps_;
};

// Destruction: at the end of the frame (or after `delaySeconds`), or at once.
void Destroy(GameObject* object, float delaySeconds = 0.f);
void Destroy(Component* component, float delaySeconds = 0.f);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the object's root across scene loads.
void DontDestroyOnLoad(GameObject& object);

// Every component of type T on live objects, in creation order; inactive ones only on request.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// The live objects in creation order (used by lookups and the frame loop).
const std::vector<GameObject*>& AllGameObjects();

}  // namespace engine

#include "platform/scene/Component.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const
{
    const std::type_info* type = &typeid(T);
    for (const auto& [asked, found] : lookups_)
        if (asked == type) return static_cast<T*>(found);
    T* result = nullptr;
    for (const auto& c : components_)
        if (!c->life().destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                result = t;
                break;
            }
    lookups_.emplace_back(type, const_cast<void*>(static_cast<const void*>(result)));
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->life().destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
        if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* own : GetComponents<T>()) out.push_back(own);
    for (Transform* child : transform_.children())
        for (T* found : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive)
{
    for (GameObject* go : AllGameObjects()) {
        if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (auto* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects()) {
        if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (!go->GetComponent<T>()) continue;  // remembered: most objects have none
        for (T* found : go->GetComponents<T>()) out.push_back(found);
    }
    return out;
}

}  // namespace engine
