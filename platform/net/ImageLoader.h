#pragma once
// Pictures from the web, kept in a cache folder under the data folder. One loader serves the
// whole game; it joins the frame (Input phase) the first time it is used, answers on the main
// thread in a later frame, and an engine reset drops every load without calling back.
//
// - UseCached: a cached copy answers without a request; without one, the picture is fetched
//   and kept. A cached copy that is no picture any more is removed and fetched again.
// - Replace: always fetched; a good picture replaces the cached copy, a failure keeps it.
// - None: fetched, and nothing is written.
// A failure answers once with no picture (no retries here) and one log line. Bytes that are
// not a picture are never cached. Loads of the same address into the same file share one
// request. Hostile names stay in the cache folder (see SafeFileName).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/Picture.h"

namespace engine::net {

enum class CacheMode { UseCached, Replace, None };

struct ImageRequest {
    std::string url;
    std::string cacheFolder;    // one folder name under the data folder
    std::string cacheFileName;  // one file name in that folder
    CacheMode mode = CacheMode::UseCached;
    float timeoutSeconds = 10.f;
    std::size_t maxCachedFiles = 1000;
    std::size_t maxBytes = std::size_t{4} << 20;
    std::vector<std::string> allowedHosts;  // empty: the url's own host
};

class ImageLoader {
public:
    // The picture, or an empty Picture when there is none.
    using Callback = std::function<void(const Picture&)>;

    static RequestId Load(ImageRequest request, Callback done);
    // True when the load was still waiting; it then never answers.
    static bool Cancel(RequestId id);
    static std::size_t pendingCount();

    // Where the request's picture is cached (inside the data folder, whatever the names).
    static std::filesystem::path CacheFile(const ImageRequest& request);

    // Answers the loads whose cached copy is ready. The frame calls it.
    static void Poll();
};

}  // namespace engine::net
