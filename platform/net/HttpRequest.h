#pragma once
// One HTTP exchange as the game sees it: what is asked for and what came back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::net {

enum class HttpMethod { Get, Post };

const char* ToString(HttpMethod method);

struct FormField {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;              // http or https only
    std::vector<FormField> form;  // a POST sends these URL-encoded as its body
    float timeoutSeconds = 10.f;  // game time from sending to the end of the reply
    std::size_t maxReplyBytes = std::size_t{1} << 20;
    // Hosts the request and its redirects may reach; empty means the url's own host only.
    std::vector<std::string> allowedHosts;
};

struct HttpReply {
    long status = 0;         // 0 when no reply came
    std::string body;        // kept for error statuses too
    std::string error;       // empty on success: a 2xx status with the whole body
    std::string url;         // where the reply came from, after redirects
    bool oversized = false;  // the body passed maxReplyBytes and was dropped (error says so)

    bool ok() const { return error.empty(); }
};

// Requests are addressed by number; 0 is never given.
using RequestId = std::uint64_t;

}  // namespace engine::net
