#pragma once
// The game's HTTP client: requests run in the background of the frame and answer on the main
// thread. One client serves the whole game; it joins the frame (Input phase) the first time it
// is used, and an engine reset drops every request without calling back.
//
// - A request never answers from inside Send, only from Poll, in the same or a later frame.
// - Every request answers exactly once, unless it is cancelled: then it never answers.
// - The time-out runs on the game clock, so a test steps time instead of waiting. Transfers
//   themselves progress in real time.
// - Redirects are followed (at most five) only to http or https on the request's allowed
//   hosts, and never from https down to http.
// - Proxies from the environment are not used: the game talks to the hosts it names.
#include <cstddef>
#include <functional>

#include "platform/net/HttpRequest.h"

namespace engine::net {

class Http {
public:
    using Callback = std::function<void(const HttpReply&)>;

    static RequestId Send(HttpRequest request, Callback done);
    static RequestId Get(const std::string& url, Callback done);
    static RequestId PostForm(const std::string& url, std::vector<FormField> form, Callback done);

    // True when the request was still running; its callback is then never called.
    static bool Cancel(RequestId id);
    static void CancelAll();
    static bool IsPending(RequestId id);
    static std::size_t pendingCount();

    // Moves the transfers on and answers the finished ones. The frame calls it.
    static void Poll();
    // Blocks until some transfer has news or `maxMilliseconds` pass: for tools and tests that
    // must wait on a real peer.
    static void WaitForActivity(int maxMilliseconds);
};

}  // namespace engine::net
