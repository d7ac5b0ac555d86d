/*
 * Passes the static calls of Assets on to the one AssetLoader, so no request state is kept here.
 * InstantiateAsync does a little more: it creates the operation, hands it to the loader and wraps
 * the same object in the returned handle, so the loader's progress shows through every copy of
 * that handle.
 */
#include "platform/assets/Assets.h"

#include "platform/assets/AssetLoader.h"
#include "platform/scene/Transform.h"

namespace engine {

const char* ToString(AsyncStatus status)
{
    switch (status) {
    case AsyncStatus::None: return "None";
    case AsyncStatus::Succeeded: return "Succeeded";
    case AsyncStatus::Failed: return "Failed";
    }
    return "?";
}

// Lets AsyncHandle.h reach the loader without including AssetLoader.h, which would include
// AsyncHandle.h again through Assets.h.
void assets_detail::NotifyLater(const std::shared_ptr<Operation>& operation) { AssetLoader::Get().NotifyLater(operation); }

AssetCatalogue& Assets::Catalogue() { return AssetLoader::Get().catalogue(); }

void Assets::SetTextSource(TextSource source) { AssetLoader::Get().SetTextSource(std::move(source)); }

void Assets::SetLatencyFrames(int frames) { AssetLoader::Get().SetLatencyFrames(frames); }

int Assets::LatencyFrames() { return AssetLoader::Get().latencyFrames(); }

std::vector<std::string> Assets::KeysWithLabel(const std::string& label)
{
    return AssetLoader::Get().catalogue().KeysWithLabel(label);
}

// The accept made by the load templates writes through a plain pointer into operation, so whoever
// keeps accept must keep operation alive too.
void Assets::StartLoad(std::shared_ptr<assets_detail::Operation> operation, bool byLabel, Accept accept)
{
    AssetLoader::Get().StartLoad(std::move(operation), byLabel, std::move(accept));
}

InstanceHandle Assets::InstantiateAsync(const AssetReference& reference, Transform* parent)
{
    auto operation = std::make_shared<assets_detail::ResultOperation<Ref<GameObject>>>();
    // StartCopy takes no key, so the name must be set before the call.
    operation->name = reference.RuntimeKey();
    AssetLoader::Get().StartCopy(operation, parent, std::nullopt);
    return InstanceHandle(operation);
}

InstanceHandle Assets::InstantiateAsync(const AssetReference& reference, const Vec3& position, const Quat& rotation,
                                        Transform* parent)
{
    auto operation = std::make_shared<assets_detail::ResultOperation<Ref<GameObject>>>();
    operation->name = reference.RuntimeKey();
    // A given placement is in world space even under a parent: with the parent at (5, 0, 0),
    // position (0, 0, 0) asks for the world origin, not the parent's spot.
    AssetLoader::Get().StartCopy(operation, parent, AssetLoader::Placement{position, rotation});
    return InstanceHandle(operation);
}

bool Assets::ReleaseInstance(GameObject* copy) { return AssetLoader::Get().ReleaseInstance(copy); }

void Assets::ReleaseOperation(assets_detail::Operation& operation) { AssetLoader::Get().Release(operation); }

int Assets::ReleaseUnused() { return AssetLoader::Get().ReleaseUnused(); }

bool Assets::IsLoaded(const std::string& key) { return AssetLoader::Get().IsLoaded(key); }

int Assets::UseCount(const std::string& key) { return AssetLoader::Get().UseCount(key); }

int Assets::LoadCount(const std::string& key) { return AssetLoader::Get().LoadCount(key); }

int Assets::LoadedCount() { return AssetLoader::Get().LoadedCount(); }

}  // namespace engine
