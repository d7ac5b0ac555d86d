#pragma once
// Components that exist at most once at a time and are reached through a static accessor.
//
// SingletonComponent<T>: for components that come and go with a scene or a screen. The first
// copy registers itself; Instance finds one lazily when nothing live is registered.
//
// ClaimPersistentInstance: the fixed pattern of the managers that live for the whole run.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Manager {

template <class T>
class SingletonComponent : public engine::Component {
public:
    // A registered, live instance is returned without a search; otherwise every access searches.
    static T* Instance()
    {
        if (T* live = instance.get()) return live;
        instance = engine::FindObjectOfType<T>();
        return instance.get();
    }

    static bool Exists() { return Instance() != nullptr; }

    bool SetInstance()
    {
        T* own = gameObject().template GetComponent<T>();
        T* registered = instance.get();
        if (registered && registered != own) {
            engine::Log::Warning("[SingletonComponent] Instance already set for type " + engine::TypeNameOf<T>());
            return false;
        }
        instance = own;
        return true;
    }

    void Awake() override { SetInstance(); }

protected:
    // A handle, so a destroyed instance reads as none without any clean-up.
    static inline engine::Ref<T> instance;
};

// Call from the creation hook of a persistent manager with its static field. The first copy
// wins and survives every scene change; a later copy destroys its own object. Returns true
// when this copy won.
template <class T>
bool ClaimPersistentInstance(engine::Ref<T>& field, T& self)
{
    // The field is never cleared; it reads as none only once the winner is gone (an engine reset).
    const bool won = !field;
    if (won) field = &self;
    else engine::Destroy(&self.gameObject());
    engine::DontDestroyOnLoad(self.gameObject());
    return won;
}

}  // namespace Manager
