#pragma once
// The loader behind Assets: use counts per asset, the requests waiting for their frame, the
// finished loads that still hold uses, and the copies it made. One for the whole game; it joins
// the frame (Input phase) and the engine reset the first time it is used.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/GameObject.h"

namespace engine {

class AssetLoader {
public:
    static AssetLoader& Get();

    AssetCatalogue& catalogue() { return catalogue_; }
    void SetTextSource(Assets::TextSource source) { textSource_ = std::move(source); }
    void SetLatencyFrames(int frames) { latencyFrames_ = frames < 1 ? 1 : frames; }
    int latencyFrames() const { return latencyFrames_; }

    using Accept = std::function<bool(const Asset&, std::string& error)>;
    void StartLoad(std::shared_ptr<assets_detail::Operation> operation, bool byLabel, Accept accept);
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    void StartCopy(std::shared_ptr<assets_detail::ResultOperation<Ref<GameObject>>> operation, Transform* parent,
                   std::optional<Placement> placement);

    void Release(assets_detail::Operation& operation);
    bool ReleaseInstance(GameObject* copy);
    void OnCopyDestroyed(ObjectId copy);
    int ReleaseUnused();
    void NotifyLater(std::shared_ptr<assets_detail::Operation> operation);

    bool IsLoaded(const std::string& key) const;
    int UseCount(const std::string& key) const;
    int LoadCount(const std::string& key) const;
    int LoadedCount() const;

private:
    AssetLoader();

    enum class Phase { Unloaded, Loading, Loaded, Failed };
    struct Slot {
        Phase phase = Phase::Unloaded;
        int uses = 0;
        int loads = 0;
        std::int64_t readyFrame = 0;
        std::shared_ptr<const std::string> text;
    };

    struct Request {
        std::shared_ptr<assets_detail::Operation> operation;
        std::vector<std::string> keys;  // the assets whose use this request holds
        std::string failure;            // a fault known when the request was made
        std::int64_t frame = 0;         // the frame it was made in
        bool finished = false;
        // Loads: takes each loaded asset.
        Accept accept;
        // Copies.
        std::shared_ptr<assets_detail::ResultOperation<Ref<GameObject>>> copy;
        bool hasParent = false;
        Ref<GameObject> parent;
        std::optional<Placement> placement;
    };

    struct TrackedCopy {
        std::string key;
        Ref<GameObject> object;
    };

    static std::int64_t Now();
    static std::uint64_t CopyKey(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }

    bool AddUse(const std::string& key);
    // Returns true when that unloaded the asset.
    bool DropUse(const std::string& key);
    bool DropUses(Request& request);

    void Advance();
    void FinishLoads();
    void FinishLoad(const std::string& key);
    bool IsReady(const Request& request) const;
    void CompleteLoad(Request& request);
    void CompleteCopy(Request& request);
    // Returns how many assets that unloaded.
    int SweepDestroyedCopies();
    void NotifyWaiting();
    void Reset();

    AssetCatalogue catalogue_;
    Assets::TextSource textSource_;
    int latencyFrames_ = Assets::kDefaultLatencyFrames;

    std::unordered_map<std::string, Slot> slots_;
    std::vector<std::unique_ptr<Request>> pending_;  // in request order
    std::vector<std::unique_ptr<Request>> held_;     // finished loads that still hold uses
    std::unordered_map<std::uint64_t, TrackedCopy> copies_;
    std::uint64_t sweptAt_ = ~std::uint64_t{0};  // the engine's count of destroyed objects at the last sweep
    std::vector<std::pair<std::shared_ptr<assets_detail::Operation>, std::int64_t>> lateNotices_;
};

}  // namespace engine
