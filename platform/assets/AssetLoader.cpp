/*
 * Loads catalogued assets, copies templates and unloads what is no longer used, by counting uses
 * per key. A load or copy takes its uses at once and waits in pending_; each frame's input phase
 * finishes due loads first, then completes the requests whose keys have settled and notifies their
 * operations. A load with keys moves to held_ until released, while a finished copy carries its
 * use in copies_ until it is destroyed. When the last use of a key goes, its text is dropped.
 * Callbacks may call back into the loader, so the order of bookkeeping around them matters.
 */
#include "platform/assets/AssetLoader.h"

#include <algorithm>
#include <exception>

#include "platform/assets/AssetInstance.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace engine {

AssetLoader& AssetLoader::Get()
{
    static AssetLoader loader;
    return loader;
}

AssetLoader::AssetLoader()
{
    Engine::Get().AddPhaseHandler(FramePhase::Input, [this] { Advance(); });
    Engine::Get().AddResetHandler([this] { Reset(); });
}

std::int64_t AssetLoader::Now() { return Engine::Get().frameIndex(); }

// ---------------------------------------------------------------- uses

bool AssetLoader::AddUse(const std::string& key)
{
    Slot& slot = slots_[key];
    ++slot.uses;
    // A load under way, finished or failed is shared, not started again. A failed key is therefore
    // retried once all its uses are gone and a new one comes.
    if (slot.phase != Phase::Unloaded) return false;
    slot.phase = Phase::Loading;
    ++slot.loads;
    // With a latency of 2, a load begun in frame 10 is due in frame 12.
    slot.readyFrame = Now() + latencyFrames_;
    return true;
}

bool AssetLoader::DropUse(const std::string& key)
{
    auto it = slots_.find(key);
    if (it == slots_.end() || it->second.uses <= 0) return false;
    Slot& slot = it->second;
    if (--slot.uses > 0 || slot.phase == Phase::Unloaded) return false;
    // The slot itself stays, so its load count survives. Resetting the text gives up the loader's
    // share alone; an Asset already handed out keeps the text alive.
    slot.phase = Phase::Unloaded;
    slot.text.reset();
    return true;
}

bool AssetLoader::DropUses(Request& request)
{
    bool unloaded = false;
    // DropUse stands first so that it runs for each key; the other way round, the first unload
    // would skip the rest.
    for (const auto& key : request.keys) unloaded = DropUse(key) || unloaded;
    request.keys.clear();
    return unloaded;
}

// ---------------------------------------------------------------- requests

void AssetLoader::StartLoad(std::shared_ptr<assets_detail::Operation> operation, bool byLabel, Accept accept)
{
    auto request = std::make_unique<Request>();
    const std::string& name = operation->name;
    if (byLabel) {
        request->keys = catalogue_.KeysWithLabel(name);
        if (request->keys.empty()) request->failure = "no asset has the label \"" + name + "\"";
    } else if (name.empty()) {
        request->failure = "the key is empty";
    } else if (!catalogue_.Contains(name)) {
        request->failure = "no asset has this key";
    } else {
        request->keys = {name};
    }
    // Uses are taken now, not on completion, so a release by another holder in the meantime cannot
    // unload the keys. A failure found above is kept in the request and reported in a later frame,
    // like any other result.
    for (const auto& key : request->keys) AddUse(key);
    request->operation = std::move(operation);
    request->accept = std::move(accept);
    request->frame = Now();
    pending_.push_back(std::move(request));
}

void AssetLoader::StartCopy(std::shared_ptr<assets_detail::ResultOperation<Ref<GameObject>>> operation, Transform* parent,
                            std::optional<Placement> placement)
{
    auto request = std::make_unique<Request>();
    const std::string& key = operation->name;
    const AssetInfo* info = catalogue_.Find(key);
    if (key.empty()) {
        request->failure = "the key is empty";
    } else if (!info) {
        request->failure = "no asset has this key";
    } else if (info->kind != AssetKind::Template) {
        request->failure = "it is a data asset, not a template";
    } else {
        request->keys = {key};
        AddUse(key);
    }
    // Remembers that a parent was asked for, since the reference alone cannot tell a destroyed
    // parent from none.
    request->hasParent = parent != nullptr;
    if (parent) request->parent = &parent->gameObject();
    request->placement = placement;
    request->copy = operation;
    request->operation = std::move(operation);
    request->frame = Now();
    pending_.push_back(std::move(request));
}

void AssetLoader::Release(assets_detail::Operation& operation)
{
    if (operation.released) return;
    operation.released = true;
    operation.DropSubscribers();
    for (auto& request : pending_) {
        if (request && request->operation.get() == &operation && !request->finished) {
            // Marked, not erased, as Advance may be walking pending_ by index; it removes finished
            // requests at the end of its pass.
            request->finished = true;
            DropUses(*request);
            return;
        }
    }
    auto held =
        std::find_if(held_.begin(), held_.end(), [&](const auto& request) { return request->operation.get() == &operation; });
    if (held != held_.end()) {
        DropUses(**held);
        held_.erase(held);
        return;
    }
    // A finished copy: its use now belongs to the copy itself.
    if (auto* copy = dynamic_cast<assets_detail::ResultOperation<Ref<GameObject>>*>(&operation))
        if (GameObject* object = copy->result.get()) ReleaseInstance(object);
}

bool AssetLoader::ReleaseInstance(GameObject* copy)
{
    if (!copy) return false;
    auto it = copies_.find(CopyKey(copy->id()));
    if (it == copies_.end()) return false;
    // Copied because erase frees the entry. Erasing before Destroy also means that OnCopyDestroyed
    // finds nothing, so the use is dropped once.
    const std::string key = it->second.key;
    copies_.erase(it);
    DropUse(key);
    Destroy(copy);
    return true;
}

void AssetLoader::OnCopyDestroyed(ObjectId copy)
{
    auto it = copies_.find(CopyKey(copy));
    if (it == copies_.end()) return;
    const std::string key = it->second.key;
    copies_.erase(it);
    DropUse(key);
}

int AssetLoader::ReleaseUnused()
{
    int unloaded = SweepDestroyedCopies();
    std::erase_if(held_, [&](const std::unique_ptr<Request>& request) {
        // Only the loader still knows this load, so nothing can ever release it.
        if (request->operation.use_count() > 1) return false;
        request->operation->released = true;
        unloaded += static_cast<int>(DropUses(*request));
        return true;
    });
    return unloaded;
}

void AssetLoader::NotifyLater(std::shared_ptr<assets_detail::Operation> operation)
{
    lateNotices_.emplace_back(std::move(operation), Now());
}

// ---------------------------------------------------------------- the frame

void AssetLoader::Advance()
{
    SweepDestroyedCopies();
    // Settles slots before the requests are looked at, so a load due this frame can also answer in
    // this frame.
    FinishLoads();

    // Requests made during this pass wait for the next frame, so indexes up to `count` suffice
    // (fewer if a callback reset the engine).
    const std::size_t count = pending_.size();
    for (std::size_t i = 0; i < count && i < pending_.size(); ++i) {
        if (!pending_[i] || pending_[i]->finished || !IsReady(*pending_[i])) continue;
        // Taken out of the list because a callback may add requests and so move the list's
        // storage; the emptied place stays, which keeps the indexes right.
        std::unique_ptr<Request> request = std::move(pending_[i]);
        request->finished = true;
        // A second owner, as the request may be released, and destroyed, from within its own
        // callback.
        const auto operation = request->operation;
        if (request->copy) {
            CompleteCopy(*request);
        } else {
            CompleteLoad(*request);
            // Held before Notify, so a release from inside the callback finds it. A failed load
            // with keys is held too, since its uses still have to be given back.
            if (!request->keys.empty()) held_.push_back(std::move(request));
        }
        operation->done = true;
        operation->Notify();
    }
    std::erase_if(pending_, [](const std::unique_ptr<Request>& request) { return !request || request->finished; });

    NotifyWaiting();
}

void AssetLoader::FinishLoads()
{
    const std::int64_t now = Now();
    // Collected first because FinishLoad calls the text source, which may add slots while the map
    // is being walked.
    std::vector<std::string> due;
    for (const auto& [key, slot] : slots_)
        if (slot.phase == Phase::Loading && slot.readyFrame <= now) due.push_back(key);
    // In key order, so the log reads the same on every run.
    std::sort(due.begin(), due.end());
    for (const auto& key : due) FinishLoad(key);
}

void AssetLoader::FinishLoad(const std::string& key)
{
    const AssetInfo* info = catalogue_.Find(key);
    std::string failure;
    std::shared_ptr<const std::string> text;
    if (!info) {
        failure = "it is no longer in the catalogue";
    } else if (info->kind == AssetKind::Template) {
        if (!Engine::Get().HasTemplate(info->Location())) failure = "no template is registered at \"" + info->Location() + "\"";
    } else if (!textSource_) {
        failure = "no text source is set for data assets";
    } else {
        // Copied, as the text source may change the catalogue and leave info dangling.
        const std::string location = info->Location();
        try {
            auto loaded = textSource_(location);
            if (loaded) text = std::make_shared<const std::string>(std::move(*loaded));
            else failure = "the resource \"" + location + "\" could not be read";
        } catch (const std::exception& error) {
            failure = "reading the resource \"" + location + "\" failed: " + error.what();
        }
    }
    // The text source is the caller's code; look the slot up again in case it made requests.
    Slot& settled = slots_[key];
    if (settled.phase != Phase::Loading) return;  // released while the text was read
    // Failed is a settled state too: waiting requests go on and report the failure instead of
    // waiting for ever.
    settled.phase = failure.empty() ? Phase::Loaded : Phase::Failed;
    settled.text = std::move(text);
    if (!failure.empty()) Log::Error("Asset load failed: " + key + ": " + failure);
}

bool AssetLoader::IsReady(const Request& request) const
{
    // A request is not answered in the frame it was made, which leaves the caller time to
    // subscribe.
    if (request.frame >= Now()) return false;
    for (const auto& key : request.keys) {
        auto it = slots_.find(key);
        if (it == slots_.end()) continue;
        if (it->second.phase != Phase::Loaded && it->second.phase != Phase::Failed) return false;
    }
    return true;
}

void AssetLoader::CompleteLoad(Request& request)
{
    auto& operation = *request.operation;
    // Starts as success and is lowered by any fault. One bad asset does not stop the rest: of
    // three keys with one failed, the other two are still offered to accept, and the operation
    // ends as failed.
    operation.status = AsyncStatus::Succeeded;
    if (!request.failure.empty()) {
        Log::Error("Asset load failed: " + (operation.name.empty() ? "" : operation.name + ": ") + request.failure);
        operation.status = AsyncStatus::Failed;
        return;
    }
    for (const auto& key : request.keys) {
        const Slot& slot = slots_[key];
        const AssetInfo* info = catalogue_.Find(key);
        if (slot.phase != Phase::Loaded || !info) {
            operation.status = AsyncStatus::Failed;  // the load said why, once
            continue;
        }
        std::string error;
        if (!request.accept(Asset(*info, slot.text), error)) {
            Log::Error("Asset load failed: " + key + ": " + error);
            operation.status = AsyncStatus::Failed;
        }
    }
}

void AssetLoader::CompleteCopy(Request& request)
{
    auto& operation = *request.copy;
    const std::string& key = operation.name;
    // Gives back the template's use at once, unlike a failed load, which keeps its uses until
    // release. An empty reason means the fault is already logged.
    auto fail = [&](const std::string& reason) {
        if (!reason.empty()) Log::Error("Asset copy failed: " + (key.empty() ? "" : key + ": ") + reason);
        DropUses(request);
        operation.status = AsyncStatus::Failed;
    };
    if (!request.failure.empty()) return fail(request.failure);
    const AssetInfo* info = catalogue_.Find(key);
    if (slots_[key].phase != Phase::Loaded || !info) return fail("");  // the load said why, once
    if (request.hasParent && !request.parent) return fail("its parent was destroyed before the copy was made");

    Engine& engine = Engine::Get();
    // One build around the copy, so its components wake with the placement and the marker set.
    engine.BeginBuild();
    GameObject* copy = engine.Instantiate(info->Location(), request.parent ? &request.parent->transform() : nullptr);
    if (copy) {
        if (request.placement) copy->transform().SetPositionAndRotation(request.placement->position, request.placement->rotation);
        copy->AddComponent<AssetInstance>(key);
        // Recorded before EndBuild wakes the components, so a release or destruction from their
        // code finds the copy and drops its use.
        copies_[CopyKey(copy->id())] = {key, Ref<GameObject>(copy)};
        request.keys.clear();  // the use is the copy's now
    }
    engine.EndBuild();
    if (!copy) return fail("the template \"" + info->Location() + "\" could not be built");
    operation.result = Ref<GameObject>(copy);
    operation.status = AsyncStatus::Succeeded;
}

int AssetLoader::SweepDestroyedCopies()
{
    // Copies whose marker never woke (an inactive template) die without telling us; only a
    // destruction since the last look can have taken one.
    const std::uint64_t destroyed = Engine::Get().destroyedObjects();
    if (destroyed == sweptAt_) return 0;
    sweptAt_ = destroyed;
    std::vector<std::string> gone;
    std::erase_if(copies_, [&](const auto& entry) {
        if (entry.second.object) return false;
        gone.push_back(entry.second.key);
        return true;
    });
    int unloaded = 0;
    for (const auto& key : gone) unloaded += static_cast<int>(DropUse(key));
    return unloaded;
}

void AssetLoader::NotifyWaiting()
{
    const std::int64_t now = Now();
    // Moved aside because a callback may queue further notices, which then gather in the emptied
    // list.
    auto notices = std::move(lateNotices_);
    lateNotices_.clear();
    std::vector<std::pair<std::shared_ptr<assets_detail::Operation>, std::int64_t>> later;
    for (auto& notice : notices) {
        // Held back until a frame after the one it was queued in: a notice from frame 7 goes out
        // in frame 8.
        if (notice.second >= now) {
            later.push_back(std::move(notice));
            continue;
        }
        if (!notice.first->released) notice.first->Notify();
    }
    // Older notices stay ahead of those just queued, so delivery keeps the order of asking.
    later.insert(later.end(), std::make_move_iterator(lateNotices_.begin()), std::make_move_iterator(lateNotices_.end()));
    lateNotices_ = std::move(later);
}

// Forgets requests, copies and slots without dropping uses one by one, as the counts vanish with
// the slots. Marking operations released makes a later Release on one of them do nothing. The
// catalogue and the text source stay.
void AssetLoader::Reset()
{
    for (auto* list : {&pending_, &held_}) {
        for (auto& request : *list) {
            // Advance leaves empty places in pending_ while its callbacks run, and one of them may
            // cause this reset.
            if (!request) continue;
            request->operation->released = true;
            request->operation->DropSubscribers();
        }
        list->clear();
    }
    for (auto& notice : lateNotices_) {
        notice.first->released = true;
        notice.first->DropSubscribers();
    }
    lateNotices_.clear();
    copies_.clear();
    slots_.clear();
    latencyFrames_ = Assets::kDefaultLatencyFrames;
}

// ---------------------------------------------------------------- queries

bool AssetLoader::IsLoaded(const std::string& key) const
{
    auto it = slots_.find(key);
    return it != slots_.end() && it->second.phase == Phase::Loaded;
}

int AssetLoader::UseCount(const std::string& key) const
{
    auto it = slots_.find(key);
    return it == slots_.end() ? 0 : it->second.uses;
}

// Counts loads begun, failed ones included, across unloads; a reset starts again from zero.
int AssetLoader::LoadCount(const std::string& key) const
{
    auto it = slots_.find(key);
    return it == slots_.end() ? 0 : it->second.loads;
}

int AssetLoader::LoadedCount() const
{
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s.second.phase == Phase::Loaded; }));
}

}  // namespace engine
