/*
 * Keeps a scene object's active state, layer and component list, and looks objects up by name or
 * tag. Whether an object is active depends on its own flag and its ancestors', and the answer is
 * cached and worked out again on demand. A change of flag or parent reads the old state, makes the
 * change, clears the cached states below, then has PropagateActive compare old with new and run
 * the hooks over the subtree. Making and destroying objects is handed to the Engine, which owns
 * them.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace engine {

GameObject& GameObject::Create(const std::string& name, Transform* parent) { return Engine::Get().CreateObject(name, parent); }

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject()
{
    // Children are owned by the engine, not by their parent; unhook them so none points back here.
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
        // The cached state may rest on this object's flag, which no longer counts once the child
        // is a root.
        child->gameObject().InvalidateActive();
    }
    transform_.Detach();
}

void GameObject::SetLayer(int layer)
{
    if (layer_ == layer) return;
    layer_ = layer;
    // Index loop: a follower may add components.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->life().destroyed) components_[i]->OnLayerChanged();
}

void GameObject::SetLayerRecursively(int layer)
{
    SetLayer(layer);
    for (Transform* child : transform_.children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::RefreshActive() const
{
    bool active = activeSelf_;
    // With its own flag off the object is inactive whatever its ancestors say, so they are not
    // asked.
    if (active)
        if (const Transform* parent = transform_.parent()) {
            const GameObject& up = parent->gameObject();
            if (up.activeCache_ == ActiveCache::Unknown) up.RefreshActive();
            active = up.activeCache_ == ActiveCache::Active;
        }
    activeCache_ = active ? ActiveCache::Active : ActiveCache::Inactive;
}

void GameObject::InvalidateActive()
{
    // A known state below an unknown one cannot be: working a state out works out its parent's.
    if (activeCache_ == ActiveCache::Unknown) return;
    activeCache_ = ActiveCache::Unknown;
    for (Transform* child : transform_.children_) child->gameObject().InvalidateActive();
}

int GameObject::scene() const
{
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().sceneId_;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value || destroyed_) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    InvalidateActive();
    PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive)
{
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    // A hook may destroy this object; the handle then reads as none and ends the loop.
    Ref<GameObject> self(this);
    auto& engine = Engine::Get();
    // Index loop: a hook may add components.
    for (std::size_t i = 0; i < components_.size() && self; ++i) {
        Component& c = *components_[i];
        if (c.life().destroyed) continue;
        if (nowActive) engine.Activate(c);
        else engine.Deactivate(c);
    }
    // A copy, so a hook that moves a child to another parent does not disturb this walk.
    auto children = transform_.children();
    for (Transform* child : children) {
        GameObject& g = child->gameObject();
        if (g.destroyed_ || !g.activeSelf_) continue;  // an inactive child stays inactive
        // The child's own flag is set, so its state followed this object's before the change and
        // the same wasActive holds.
        g.PropagateActive(wasActive);
    }
}

void GameObject::AdoptComponent(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.AttachTo(*this);
    components_.push_back(std::move(component));
    ForgetLookups();
    // Told last, when the component has its owner and a remembered answer of none for its type is
    // gone, so a hook that looks it up finds it.
    Engine::Get().OnComponentAdded(c);
}

void GameObject::SendMessage(const std::string& operation)
{
    bool received = false;
    for (Component* c : GetComponents<Component>()) {
        if (!c->HasOperation(operation)) continue;
        received = true;
        c->CallOperation(operation);
    }
    if (!received) Log::Error("SendMessage " + operation + " has no receiver on " + name_);
}

// The first match in creation order wins, so a later object of the same name is found only while
// the earlier ones are destroyed, renamed or inactive.
GameObject* GameObject::Find(const std::string& name)
{
    for (GameObject* go : AllGameObjects())
        if (!go->destroyed() && go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag)
{
    for (GameObject* go : AllGameObjects())
        if (!go->destroyed() && go->tag() == tag && go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag)
{
    std::vector<GameObject*> out;
    for (GameObject* go : AllGameObjects())
        if (!go->destroyed() && go->tag() == tag && go->activeInHierarchy()) out.push_back(go);
    return out;
}

void Destroy(GameObject* object, float delaySeconds)
{
    if (object && object->IsAlive()) Engine::Get().DestroyLater(*object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds)
{
    if (component && component->IsAlive()) Engine::Get().DestroyLater(*component, delaySeconds);
}

void DestroyImmediate(GameObject* object)
{
    if (object && object->IsAlive()) Engine::Get().DestroyNow(*object);
}

void DestroyImmediate(Component* component)
{
    if (component && component->IsAlive()) Engine::Get().DestroyNow(*component);
}

// Set on the root because scene() reads the id there, so the whole tree is kept with it.
void DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().SetSceneId(Engine::kPersistentScene); }

}  // namespace engine
