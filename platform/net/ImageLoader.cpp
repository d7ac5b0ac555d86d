/*
 * Each load takes one of two paths. When a usable cached copy is on record, the load waits in
 * cached_ until Poll reads and decodes it; otherwise it becomes a waiter on a fetch, which Http
 * answers through Fetched. A cached copy that yields no picture moves from the first path to the
 * second under the same id. Both paths end in Answer, outside Load. The single Loader holds this
 * state without locks, so calls must stay on the main thread.
 */
#include "platform/net/ImageLoader.h"

#include <map>
#include <utility>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/net/DiskCache.h"
#include "platform/net/Http.h"
#include "platform/net/SafeFileName.h"
#include "platform/net/WebAddress.h"
#include "platform/scene/Engine.h"

namespace engine::net {
namespace {

// Built anew on each call, so folder and file limit come from the request at hand.
DiskCache CacheOf(const ImageRequest& request)
{
    return DiskCache(DataFolder::Current(), request.cacheFolder, request.maxCachedFiles);
}

// Only warns; the request keeps the name it was given.
void NoteUnsafeName(const char* what, const std::string& name)
{
    if (!IsPlainFileName(name))
        Log::Warning(std::string("Picture cache ") + what + " \"" + Printable(name) + "\" is not a plain file name; kept as " +
                     SafeFileName(name));
}

class Loader {
public:
    static Loader& Get()
    {
        static Loader loader;
        return loader;
    }

    RequestId Load(ImageRequest request, ImageLoader::Callback done)
    {
        JoinFrame();
        // These ids are counted apart from Http's, so one must not be passed to the other's
        // Cancel.
        const RequestId id = next_++;
        if (request.mode != CacheMode::None) {
            NoteUnsafeName("folder", request.cacheFolder);
            NoteUnsafeName("file", request.cacheFileName);
        }
        // The copy is not decoded here but in Poll, which keeps the callback from running inside
        // Load.
        if (request.mode == CacheMode::UseCached && CacheOf(request).Has(request.cacheFileName)) {
            cached_.push_back({{id, std::move(done)}, std::move(request)});
            return id;
        }
        StartFetch(std::move(request), {id, std::move(done)});
        return id;
    }

    // Drops one waiter, and the HTTP request only with its last one: if loads 5 and 6 share a
    // fetch, cancelling 5 leaves it running for 6, and cancelling 6 then ends it.
    bool Cancel(RequestId id)
    {
        if (std::erase_if(cached_, [&](const Cached& c) { return c.waiter.id == id; }) > 0) return true;
        for (auto it = fetches_.begin(); it != fetches_.end(); ++it) {
            auto& waiters = it->second.waiters;
            if (std::erase_if(waiters, [&](const Waiter& w) { return w.id == id; }) == 0) continue;
            if (waiters.empty()) {
                Http::Cancel(it->second.http);
                // The erase invalidates the iterator; the return below leaves the loop before it
                // is advanced.
                fetches_.erase(it);
            }
            return true;
        }
        return false;
    }

    // Counts loads, not requests: three loads sharing one fetch count as three.
    std::size_t pendingCount() const
    {
        std::size_t count = cached_.size();
        for (const auto& [key, fetch] : fetches_) count += fetch.waiters.size();
        return count;
    }

    void Poll()
    {
        // Moved out first because a callback may call Load and so add to cached_ during the loop;
        // such a load waits for the next Poll.
        auto ready = std::move(cached_);
        cached_.clear();
        for (auto& c : ready) {
            const DiskCache cache = CacheOf(c.request);
            const auto bytes = cache.Read(c.request.cacheFileName);
            // Decode names the file in its log line when the copy is no picture.
            TextureRef texture = bytes ? Texture::Decode(*bytes, cache.FileFor(c.request.cacheFileName).string()) : nullptr;
            if (texture) {
                Answer(c.waiter, Picture(std::move(texture)));
                continue;
            }
            // A copy that could not be read and one that did not decode both end up here. The
            // waiter moves along with its id, so the caller can still cancel the load.
            cache.Remove(c.request.cacheFileName);
            c.request.mode = CacheMode::Replace;
            StartFetch(std::move(c.request), std::move(c.waiter));
        }
    }

private:
    struct Waiter {
        RequestId id;
        ImageLoader::Callback done;
    };
    // One HTTP request and the loads it will answer. Cancel erases a fetch that has lost its last
    // waiter.
    struct Fetch {
        ImageRequest request;
        RequestId http = 0;
        std::vector<Waiter> waiters;
    };
    // Keeps the whole request, since a bad copy turns it into a fetch.
    struct Cached {
        Waiter waiter;
        ImageRequest request;
    };

    Loader() = default;

    void JoinFrame()
    {
        if (joined_) return;
        joined_ = true;
        Engine::Get().AddPhaseHandler(FramePhase::Input, [this] { Poll(); });
        Engine::Get().AddResetHandler([this] {
            for (auto& [key, fetch] : fetches_) Http::Cancel(fetch.http);
            fetches_.clear();
            cached_.clear();
        });
    }

    // UseCached and Replace give the same key for the same address and file, so they can share a
    // fetch. None ends its key at the newline, which keeps it from joining a load that writes to
    // the cache.
    static std::string KeyOf(const ImageRequest& request)
    {
        if (request.mode == CacheMode::None) return request.url + "\n";
        return request.url + "\n" + CacheOf(request).FileFor(request.cacheFileName).string();
    }

    void StartFetch(ImageRequest request, Waiter waiter)
    {
        const std::string key = KeyOf(request);
        if (auto found = fetches_.find(key); found != fetches_.end()) {
            // A copy that is fetched anyway is written by the first load; a later Replace
            // still gets the fresh one.
            if (request.mode == CacheMode::Replace) found->second.request.mode = CacheMode::Replace;
            found->second.waiters.push_back(std::move(waiter));
            return;
        }
        // The fields are copied, not moved, because Fetched still needs the request's address,
        // mode and cache names.
        HttpRequest http;
        http.url = request.url;
        http.timeoutSeconds = request.timeoutSeconds;
        http.maxReplyBytes = request.maxBytes;
        http.allowedHosts = request.allowedHosts;
        Fetch& fetch = fetches_[key];
        fetch.request = std::move(request);
        fetch.waiters.push_back(std::move(waiter));
        // Http never answers from inside Send, so the fetch is in place before any reply.
        fetch.http = Http::Send(std::move(http), [this, key](const HttpReply& reply) { Fetched(key, reply); });
    }

    // The entry leaves the map before any callback runs, so a callback that loads the same picture
    // starts a new fetch instead of joining this finished one.
    void Fetched(const std::string& key, const HttpReply& reply)
    {
        auto node = fetches_.extract(key);
        if (node.empty()) return;
        Fetch fetch = std::move(node.mapped());
        Picture picture;
        if (!reply.ok()) {
            Log::Warning("Picture not loaded: " + reply.error);
        } else {
            // A view into the reply's body, not a copy: it is good only during this call.
            const auto* data = reinterpret_cast<const std::uint8_t*>(reply.body.data());
            const std::span<const std::uint8_t> bytes(data, reply.body.size());
            // Decode logs one line when the bytes are no picture; those are not cached.
            if (TextureRef texture = Texture::Decode(bytes, fetch.request.url)) {
                picture = Picture(std::move(texture));
                if (fetch.request.mode != CacheMode::None) CacheOf(fetch.request).Write(fetch.request.cacheFileName, bytes);
            }
        }
        // After a failure the picture is still empty. Otherwise the waiters share one
        // registration, as copies of a Picture do.
        for (auto& waiter : fetch.waiters) Answer(waiter, picture);
    }

    // An empty callback is allowed; such a load can serve just to fill the cache.
    static void Answer(Waiter& waiter, const Picture& picture)
    {
        if (waiter.done) Guarded("picture callback", [&] { waiter.done(picture); });
    }

    std::map<std::string, Fetch> fetches_;
    std::vector<Cached> cached_;
    // Not set back by a reset, so an id from before it never names a newer load.
    RequestId next_ = 1;
    bool joined_ = false;
};

}  // namespace

RequestId ImageLoader::Load(ImageRequest request, Callback done)
{
    return Loader::Get().Load(std::move(request), std::move(done));
}
bool ImageLoader::Cancel(RequestId id) { return Loader::Get().Cancel(id); }
std::size_t ImageLoader::pendingCount() { return Loader::Get().pendingCount(); }
void ImageLoader::Poll() { Loader::Get().Poll(); }

// The mode plays no part: a None request gets a path too, though its load writes nothing there.
std::filesystem::path ImageLoader::CacheFile(const ImageRequest& request)
{
    return CacheOf(request).FileFor(request.cacheFileName);
}

}  // namespace engine::net
