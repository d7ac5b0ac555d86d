#pragma once
// The mechanism the themed spawners share: a template is loaded once per reference, copies are
// made from it as often as asked, requests that arrive while it loads wait in a queue, and the
// template goes back to the loader when its last copy is destroyed.
//
// A member spawner says where a copy goes (ParentFor) and how it is set up (Setup).
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/scene/SingletonComponent.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "themes/NotifyOnDestroy.h"

namespace AddressableManager {

template <class Derived, class Request>
class AssetSpawner : public engine::SingletonComponent<Derived> {
public:
    using Reference = engine::AssetReference;

    std::unordered_map<Reference, std::vector<engine::Ref<engine::GameObject>>> _spawnedObjects;
    std::unordered_map<Reference, std::deque<Request>> _queuedSpawnRequests;
    std::unordered_map<Reference, engine::AssetHandle> _asyncOperationHandles;

    // True when every template load that was started has finished (well or not).
    bool CheckAllLoaded() const
    {
        for (const auto& [reference, handle] : _asyncOperationHandles)
            if (!handle.IsDone()) return false;
        return true;
    }

    // Copies asked of the loader that it has not made yet.
    bool CopiesPending() const { return pendingCopies_ > 0; }

    void SpawnObject(const Reference& reference, const Request& request)
    {
        const auto it = _asyncOperationHandles.find(reference);
        if (it == _asyncOperationHandles.end()) LoadAndSpawn(reference, request);
        else if (it->second.IsDone()) SpawnObjectFromLoadedReference(reference, request);
        else EnqueueSpawnForAfterInitialization(reference, request);
    }

    void LoadAndSpawn(const Reference& reference, const Request& request)
    {
        auto handle = engine::Assets::LoadAssetAsync(reference);
        // Recorded at once, so later requests for the same template queue instead of loading.
        _asyncOperationHandles[reference] = handle;
        engine::Ref<Derived> self(static_cast<Derived*>(this));
        handle.Completed([self, reference, request](const engine::AssetHandle&) {
            Derived* spawner = self.get();
            if (!spawner) return;
            spawner->SpawnObjectFromLoadedReference(reference, request);
            const auto queue = spawner->_queuedSpawnRequests.find(reference);
            if (queue == spawner->_queuedSpawnRequests.end()) return;
            while (!queue->second.empty()) {
                const Request next = queue->second.front();
                queue->second.pop_front();
                spawner->SpawnObjectFromLoadedReference(reference, next);
            }
        });
    }

    void EnqueueSpawnForAfterInitialization(const Reference& reference, const Request& request)
    {
        _queuedSpawnRequests[reference].push_back(request);
    }

    void SpawnObjectFromLoadedReference(const Reference& reference, const Request& request)
    {
        engine::Ref<Derived> self(static_cast<Derived*>(this));
        ++pendingCopies_;
        engine::Assets::InstantiateAsync(reference, ParentFor(request))
            .Completed([self, reference, request](const engine::InstanceHandle& copyHandle) {
                Derived* spawner = self.get();
                if (!spawner) return;
                --spawner->pendingCopies_;
                engine::GameObject* copy = copyHandle.Result().get();
                if (!copy) return;
                spawner->_spawnedObjects[reference].push_back(copy);
                static_cast<AssetSpawner*>(spawner)->Setup(*copy, request);
                auto& notifier = copy->AddComponent<NotifyOnDestroy>();
                notifier.Destroyed = [self](const Reference& ref, NotifyOnDestroy& n) {
                    if (Derived* owner = self.get()) owner->Remove(ref, n);
                    else engine::Assets::ReleaseInstance(&n.gameObject());
                };
                notifier.AssetReference = reference;
            });
    }

    void Remove(const Reference& reference, NotifyOnDestroy& notifier)
    {
        engine::GameObject* copy = &notifier.gameObject();
        engine::Assets::ReleaseInstance(copy);
        const auto list = _spawnedObjects.find(reference);
        if (list == _spawnedObjects.end()) return;
        auto& copies = list->second;
        std::erase_if(copies, [copy](const engine::Ref<engine::GameObject>& c) { return !c || c.get() == copy; });
        if (!copies.empty()) return;
        const auto handle = _asyncOperationHandles.find(reference);
        if (handle == _asyncOperationHandles.end()) return;
        if (handle->second.IsValid()) engine::Assets::Release(handle->second);
        _asyncOperationHandles.erase(handle);
    }

    // With the scene gone, the templates go back to the loader.
    void OnDestroy() override
    {
        for (auto& [reference, handle] : _asyncOperationHandles)
            if (handle.IsValid()) engine::Assets::Release(handle);
        _asyncOperationHandles.clear();
    }

protected:
    // Members that test their references: false, with the log line, for a key nobody registered.
    static bool KeyIsValid(const Reference& reference)
    {
        if (reference.RuntimeKeyIsValid()) return true;
        engine::Log::Error("Invalid Key " + reference.RuntimeKey());
        return false;
    }

    virtual engine::Transform* ParentFor(const Request& request) const = 0;
    virtual void Setup(engine::GameObject& copy, const Request& request) = 0;

private:
    int pendingCopies_ = 0;
};

}  // namespace AddressableManager
