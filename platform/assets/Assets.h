#pragma once
// The asynchronous asset loader: loads templates and data assets of the catalogue by key or by
// label, makes copies of templates, and counts uses so an asset stays loaded exactly as long as
// something uses it.
//
// Uses: each load handle holds one use of every asset it loaded until it is released; each copy
// made by InstantiateAsync holds one use of its template from the request until the copy is
// released or destroyed by any means (a scene change included). When an asset's count reaches
// zero it is unloaded at once; the next request loads it anew. Loads for an asset that is
// loading or loaded share that load: ten requests in one frame load once.
//
// Timing: requests finish on the main thread, in the Input phase of a frame after the one they
// were made in (a request made in a physics step or a callback waits for the next frame too).
// A load takes LatencyFrames() frames (1 unless a test or setting asks for more); a request for
// an asset already loaded finishes in the next frame. Requests that finish in the same frame
// call back in the order they were made, so requests for one asset always call back in request
// order; a copy's callback runs before Update, so the copy starts in that frame.
//
// Failure: an unknown key, a label that names no asset, a template the engine does not have, a
// resource that cannot be read or a data asset that is not what was asked for finishes the
// request with Status Failed and one log line naming the key (requests sharing a failed load
// share its one line). A failed load keeps failing its requests until its uses are released;
// then the next request tries again.
//
// An engine reset drops every request and use the loader holds (their handles read as released),
// unloads everything and restores the latency; the catalogue and the text source stay.
//
//   auto load = Assets::LoadAssetAsync(carReference);              // spawner: one template load
//   load.Completed([self = Ref(this)](const AssetHandle&) {
//       Assets::InstantiateAsync(carReference, carParent).Completed([](const InstanceHandle& copy) {
//           Setup(*copy.Result());
//       });
//   });
//   ...
//   Assets::ReleaseInstance(car);   // when a copy goes
//   Assets::Release(load);          // when the last copy has gone
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/assets/AssetReference.h"
#include "platform/assets/AsyncHandle.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;

using AssetHandle = AsyncHandle<Asset>;
using InstanceHandle = AsyncHandle<Ref<GameObject>>;

class Assets {
public:
    // Reads a resource's text by path; none when it cannot be read.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

    static AssetCatalogue& Catalogue();
    // Where data assets' texts come from (the game passes the built-in resources).
    static void SetTextSource(TextSource source);

    static constexpr int kDefaultLatencyFrames = 1;
    // Frames a load takes, at least 1. An engine reset restores the default.
    static void SetLatencyFrames(int frames);
    static int LatencyFrames();

    // One asset by key. T is Asset (any kind), or, for data assets, std::string, Json, or a
    // record read from the JSON text (see ReadAsset); a text that is not a T fails the load.
    template <class T = Asset>
    static AsyncHandle<T> LoadAssetAsync(const AssetReference& reference);
    // Every asset with the label, in catalogue order. The request fails when the label names
    // nothing or any of its assets fails; the result then holds the ones that loaded.
    template <class T = Asset>
    static AsyncHandle<std::vector<T>> LoadAssetsAsync(const std::string& label);
    static std::vector<std::string> KeysWithLabel(const std::string& label);

    // A copy of a template under `parent` (top level when none), keeping the template's own
    // placement relative to the parent; or placed at a world position and rotation. The request
    // loads the template when needed. It fails when the parent is gone by the time the copy is
    // made. Its result reads as none once the copy is destroyed.
    static InstanceHandle InstantiateAsync(const AssetReference& reference, Transform* parent = nullptr);
    static InstanceHandle InstantiateAsync(const AssetReference& reference, const Vec3& position, const Quat& rotation,
                                           Transform* parent = nullptr);
    static InstanceHandle InstantiateAsync(const Asset& loadedTemplate, Transform* parent = nullptr)
    {
        return InstantiateAsync(loadedTemplate.reference(), parent);
    }
    static InstanceHandle InstantiateAsync(const Asset& loadedTemplate, const Vec3& position, const Quat& rotation,
                                           Transform* parent = nullptr)
    {
        return InstantiateAsync(loadedTemplate.reference(), position, rotation, parent);
    }

    // Destroys a copy made by InstantiateAsync (at the end of the frame) and drops its use at
    // once. Safe from the copy's own OnDestroy. False, and nothing done, for any other object or
    // a copy already released.
    static bool ReleaseInstance(GameObject* copy);
    // Drops a handle's uses; it is invalid from then on. A load still running calls nobody back.
    // Releasing a copy's handle cancels the copy, or releases the copy once made.
    // Releasing twice does nothing.
    template <class R>
    static void Release(const AsyncHandle<R>& handle)
    {
        if (handle.op_) ReleaseOperation(*handle.op_);
    }
    // Releases finished loads whose every handle has been dropped without a release (nothing can
    // release those any more), and the uses of copies destroyed without notice. Returns how many
    // assets that unloaded.
    static int ReleaseUnused();

    // Bookkeeping, for tests and tools.
    static bool IsLoaded(const std::string& key);
    static int UseCount(const std::string& key);
    // How many loads of the key were started since the last engine reset.
    static int LoadCount(const std::string& key);
    // Assets loaded now (templates and data), to see that a scene swap lets go of them.
    static int LoadedCount();

private:
    using Accept = std::function<bool(const Asset&, std::string& error)>;
    static void StartLoad(std::shared_ptr<assets_detail::Operation> operation, bool byLabel, Accept accept);
    static void ReleaseOperation(assets_detail::Operation& operation);
};

template <class T>
AsyncHandle<T> Assets::LoadAssetAsync(const AssetReference& reference)
{
    auto operation = std::make_shared<assets_detail::ResultOperation<T>>();
    operation->name = reference.RuntimeKey();
    auto* target = operation.get();
    StartLoad(operation, false, [target](const Asset& asset, std::string& error) {
        T value{};
        if (!ReadAsset(asset, value, error)) return false;
        target->result = std::move(value);
        return true;
    });
    return AsyncHandle<T>(operation);
}

template <class T>
AsyncHandle<std::vector<T>> Assets::LoadAssetsAsync(const std::string& label)
{
    auto operation = std::make_shared<assets_detail::ResultOperation<std::vector<T>>>();
    operation->name = label;
    auto* target = operation.get();
    StartLoad(operation, true, [target](const Asset& asset, std::string& error) {
        T value{};
        if (!ReadAsset(asset, value, error)) return false;
        target->result.push_back(std::move(value));
        return true;
    });
    return AsyncHandle<std::vector<T>>(operation);
}

}  // namespace engine
