#pragma once
// Components that exist at most once at a time and are reached through a static accessor. Three
// forms, each with one way to be written:
//
// SingletonComponent<T>: a base for components that come and go with a scene or a screen. The
// first copy registers itself at creation; Instance finds one lazily when nothing live is
// registered; a second copy is never destroyed, only not registered.
//
// ClaimPersistentInstance: the managers that live for the whole run. The first copy wins and
// survives every scene change; a later copy destroys its own object. Every such manager calls it
// first thing in its creation hook and returns at once when it lost:
//     void Awake() override { if (!engine::ClaimPersistentInstance(Instance, *this)) return; ... }
//
// TakeOverInstance: a scene component whose newest copy is the one in use (the touch controller of
// each environment scene): the field follows the latest copy created.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace engine {

template <class T>
class SingletonComponent : public Component {
public:
    // A registered, live instance is returned without a search; otherwise every access searches.
    static T* Instance()
    {
        if (T* live = instance.get()) return live;
        instance = FindObjectOfType<T>();
        return instance.get();
    }

    static bool Exists() { return Instance() != nullptr; }

    bool SetInstance()
    {
        T* own = gameObject().template GetComponent<T>();
        T* registered = instance.get();
        if (registered && registered != own) {
            Log::Warning("[SingletonComponent] Instance already set for type " + TypeNameOf<T>());
            return false;
        }
        instance = own;
        return true;
    }

    void Awake() override { SetInstance(); }

protected:
    // A handle, so a destroyed instance reads as none without any clean-up.
    static inline Ref<T> instance;
};

// Returns true when this copy won.
template <class T>
bool ClaimPersistentInstance(Ref<T>& field, T& self)
{
    // The field is never cleared; it reads as none only once the winner is gone (an engine reset).
    if (field) {
        // At once, so the copy's own start never runs over the winner's state.
        DestroyImmediate(&self.gameObject());
        return false;
    }
    field = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
}

template <class T>
void TakeOverInstance(Ref<T>& field, T& self)
{
    field = &self;
}

}  // namespace engine
