/*
 * Runs HTTP requests side by side on one curl multi handle, without threads of its own. Sending
 * checks the address, starts the transfer and returns an id; each later Poll moves the transfers
 * on, turns finished, failed and late ones into answers, and then calls their callbacks. A request
 * is therefore either in transfers_ or in answers_ until it is delivered or cancelled. Redirects
 * are followed here and not by curl, so that every new address passes the same host check as the
 * first.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/net/WebAddress.h"
#include "platform/scene/Engine.h"

namespace engine::net {
namespace {

// Five redirects are followed; the sixth is refused.
constexpr int kMaxRedirects = 5;

// Curl holds raw pointers to this object and to errorText, so it must not move while in use; that
// is why transfers_ stores it through a unique_ptr.
struct Transfer {
    RequestId id = 0;
    HttpRequest request;
    Http::Callback done;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{nullptr, &curl_easy_cleanup};
    std::string url;  // the address being fetched now (a redirect changes it)
    HttpMethod method = HttpMethod::Get;
    std::string scheme;
    std::string postBody;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    double deadline = 0;
    int redirects = 0;
    bool oversized = false;
    bool inMulti = false;
};

// A request that has its answer and waits for the next Poll to deliver it.
struct Answer {
    RequestId id;
    Http::Callback done;
    HttpReply reply;
};

// Counts before storing: with a limit of 100 and 90 bytes held, 10 more are taken and 11 end the
// transfer. The oversized flag later tells Finished why curl stopped.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t.body.size() + bytes > t.request.maxReplyBytes) {
        t.oversized = true;
        return 0;  // curl stops the transfer
    }
    t.body.append(data, bytes);
    return bytes;
}

// "GET http://..." for the start of an error text.
std::string Describe(HttpMethod method, const std::string& url) { return std::string(ToString(method)) + " " + Printable(url); }

// Rounds to tenths and strips what to_string pads: 2.5 goes from "2.500000" to "2.5 s", and 30
// from "30.000000" through "30." to "30 s".
std::string Seconds(float seconds)
{
    const float rounded = std::round(seconds * 10.f) / 10.f;
    std::string text = std::to_string(rounded);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

class Client {
public:
    // Made at first use, by whichever call comes first. If the constructor throws because curl
    // cannot start, the next call tries again.
    static Client& Get()
    {
        static Client client;
        return client;
    }

    // Always returns an id, also for a refused request, whose error arrives through Poll like any
    // other answer. The callback thus never runs inside Send, and the caller can store the id
    // first.
    RequestId Send(HttpRequest request, Http::Callback done)
    {
        JoinFrame();
        auto t = std::make_unique<Transfer>();
        t->id = next_++;
        t->request = std::move(request);
        t->done = std::move(done);
        t->url = t->request.url;
        t->method = t->request.method;
        // Set once for the whole request, so redirects share it, whereas the timeout given to curl
        // begins anew with each address. A negative timeout counts as zero.
        t->deadline = double{Time::time()} + double{std::max(t->request.timeoutSeconds, 0.f)};
        const RequestId id = t->id;

        std::string error;
        const auto address = ParseWebAddress(t->url, error);
        if (address) {
            // An empty list means the first host only, which also binds the redirects that follow.
            if (t->request.allowedHosts.empty()) t->request.allowedHosts.push_back(address->host);
            if (!IsAllowedHost(address->host, t->request.allowedHosts))
                error = "host " + address->host + " is not one this request may reach";
        }
        // Both kinds of refusal are recognised by error alone, so a failed parse must have filled
        // it; below this point address is used unchecked.
        if (!error.empty()) {
            Fail(std::move(t), "refused: " + error);
            return id;
        }
        t->scheme = address->scheme;
        if (t->method == HttpMethod::Post) t->postBody = EncodeForm(t->request.form);
        if (!Start(*t)) {
            Fail(std::move(t), std::string("refused: ") + t->errorText);
            return id;
        }
        transfers_.emplace(id, std::move(t));
        int running = 0;
        curl_multi_perform(multi_, &running);  // starts connecting now; answers wait for Poll
        return id;
    }

    // Drops the request whether it is still running or already answered, and its callback is then
    // not called. False when the id is in neither list.
    bool Cancel(RequestId id)
    {
        if (auto found = transfers_.find(id); found != transfers_.end()) {
            // The handle must leave the multi handle before erasing the transfer frees it.
            Detach(*found->second);
            transfers_.erase(found);
            return true;
        }
        const auto before = answers_.size();
        std::erase_if(answers_, [&](const Answer& a) { return a.id == id; });
        return answers_.size() != before;
    }

    void CancelAll()
    {
        for (auto& [id, t] : transfers_) Detach(*t);
        transfers_.clear();
        answers_.clear();
    }

    bool IsPending(RequestId id) const
    {
        return transfers_.contains(id) ||
               std::any_of(answers_.begin(), answers_.end(), [&](const Answer& a) { return a.id == id; });
    }
    // Answers still waiting for delivery count as pending too.
    std::size_t pendingCount() const { return transfers_.size() + answers_.size(); }

    // Callbacks run on the thread that calls this. An answer queued by one of them, such as a
    // refused Send, waits for the next Poll.
    void Poll()
    {
        Progress();
        // Callbacks may send or cancel requests: deliver from a list of our own.
        auto answers = std::move(answers_);
        answers_.clear();
        for (auto& a : answers) {
            // A request sent without a callback is carried out, and its reply is dropped here.
            if (!a.done) continue;
            Guarded("HTTP reply from " + Printable(a.reply.url), [&] { a.done(a.reply); });
        }
    }

    // Sleeps until curl sees activity or the time is up, but returns at once when there is nothing
    // to wait for or an answer is already there. It delivers nothing itself.
    void Wait(int maxMilliseconds)
    {
        Progress();
        if (transfers_.empty() || !answers_.empty()) return;
        curl_multi_poll(multi_, nullptr, 0, std::max(maxMilliseconds, 0), nullptr);
    }

private:
    Client()
    {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("curl cannot start");
        multi_ = curl_multi_init();
        if (!multi_) throw std::runtime_error("curl cannot start a transfer set");
    }
    ~Client()
    {
        // Comes first because the easy handles must be detached and freed while the multi handle
        // and curl itself still exist; the members would otherwise be destroyed only after this
        // body.
        CancelAll();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    // Registers the handlers once, with the first Send, so the frame loop polls without the game
    // asking for it.
    void JoinFrame()
    {
        if (joined_) return;
        joined_ = true;
        Engine::Get().AddPhaseHandler(FramePhase::Input, [this] { Poll(); });
        Engine::Get().AddResetHandler([this] { Restart(); });
    }

    // Moves the transfers on; the finished ones join the answers for the next delivery.
    void Progress()
    {
        if (transfers_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Start stored the Transfer's address in the handle, which leads from curl's message
            // back to our request.
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            // The result is passed by value, since Finished takes the handle out of the set and
            // the message does not outlive that.
            if (t) Finished(*t, message->data.result);
        }
        const double now = Time::time();
        // The ids are gathered first because TimedOut erases from transfers_, which would break
        // the loop above. A transfer that finished in this same round is already gone and keeps
        // its real answer.
        std::vector<RequestId> late;
        for (auto& [id, t] : transfers_)
            if (now >= t->deadline) late.push_back(id);
        for (RequestId id : late) TimedOut(id);
    }

    // Drops every request and the connections kept open for reuse, as if the game had just
    // started.
    void Restart()
    {
        // Empties the old set, so no easy handle is attached to it when it is cleaned up below.
        CancelAll();
        CURLM* fresh = curl_multi_init();
        if (!fresh) return;  // keeps the old set, which still works
        curl_multi_cleanup(multi_);
        multi_ = fresh;
    }

    // Sets up the easy handle for the transfer's current address and method.
    bool Start(Transfer& t)
    {
        // After a redirect the same easy handle is used again, so all that depends on address or
        // method is set anew, and body and errorText are cleared of the previous answer.
        if (!t.easy) t.easy.reset(curl_easy_init());
        CURL* e = t.easy.get();
        if (!e) {
            std::snprintf(t.errorText, sizeof t.errorText, "curl cannot make a transfer");
            return false;
        }
        t.body.clear();
        t.errorText[0] = '\0';
        // At least 1 ms, because curl takes 0 as no limit at all.
        const long timeoutMs = std::max(1L, std::lround(double{t.request.timeoutSeconds} * 1000.0));
        // A limit beyond curl_off_t is capped, as a plain conversion could turn it negative.
        const auto maxBytes = curl_off_t(std::min<std::size_t>(t.request.maxReplyBytes, std::numeric_limits<curl_off_t>::max()));
        // The chain stops at the first option curl rejects. For a POST the size must be set before
        // COPYPOSTFIELDS, which copies that many bytes at once.
        const bool ok =
            curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK && curl_easy_setopt(e, CURLOPT_PROXY, "") == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK && curl_easy_setopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, maxBytes) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_USERAGENT, "Vornique") == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
            (t.method == HttpMethod::Post
                 ? curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postBody.size())) == CURLE_OK &&
                       curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.postBody.c_str()) == CURLE_OK
                 : curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK);
        if (!ok) {
            if (!t.errorText[0]) std::snprintf(t.errorText, sizeof t.errorText, "curl refused the options of %s", t.url.c_str());
            return false;
        }
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            std::snprintf(t.errorText, sizeof t.errorText, "curl cannot start the transfer");
            return false;
        }
        t.inMulti = true;
        return true;
    }

    // Needed for finished transfers too, since curl leaves them in the set. The flag makes a
    // second call do nothing.
    void Detach(Transfer& t)
    {
        if (t.inMulti) curl_multi_remove_handle(multi_, t.easy.get());
        t.inMulti = false;
    }

    // For requests that never got into transfers_; the Transfer is freed on return.
    void Fail(std::unique_ptr<Transfer> t, const std::string& why)
    {
        HttpReply reply;
        reply.url = t->url;
        reply.error = Describe(t->method, t->url) + ": " + why;
        answers_.push_back({t->id, std::move(t->done), std::move(reply)});
    }

    // The id must be in transfers_. The Transfer is destroyed here, so a caller must not touch its
    // reference afterwards.
    void Deliver(RequestId id, HttpReply reply)
    {
        auto found = transfers_.find(id);
        Detach(*found->second);
        answers_.push_back({id, std::move(found->second->done), std::move(reply)});
        transfers_.erase(found);
    }

    void TimedOut(RequestId id)
    {
        Transfer& t = *transfers_.at(id);
        HttpReply reply;
        reply.url = t.url;
        reply.error = Describe(t.method, t.url) + ": timed out after " + Seconds(t.request.timeoutSeconds);
        Deliver(id, std::move(reply));
    }

    // Sorts the outcome into one reply, or into none when a redirect carries the transfer on.
    void Finished(Transfer& t, CURLcode result)
    {
        HttpReply reply;
        reply.url = t.url;
        const std::string what = Describe(t.method, t.url) + ": ";
        // Tested first, because a stop by Receive reaches us as a general write error and would
        // hide the real cause.
        if (t.oversized || result == CURLE_FILESIZE_EXCEEDED) {
            reply.error = what + "reply is larger than " + std::to_string(t.request.maxReplyBytes) + " bytes, refused";
            reply.oversized = true;
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            reply.error = what + "timed out after " + Seconds(t.request.timeoutSeconds);
        } else if (result != CURLE_OK) {
            reply.error = what + curl_easy_strerror(result);
            if (t.errorText[0]) reply.error += std::string(" (") + t.errorText + ")";
        } else {
            curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &reply.status);
            // On true the transfer stays in transfers_ and is running again. On false any reason
            // is in reply.error, and the 3xx goes out as the answer.
            if (reply.status >= 300 && reply.status < 400 && FollowRedirect(t, reply.status, reply.error)) return;
            // The body goes along with an error status too, so the callback can read what the
            // server said.
            reply.body = std::move(t.body);
            if (reply.error.empty() && (reply.status < 200 || reply.status >= 300))
                reply.error = what + "HTTP status " + std::to_string(reply.status);
        }
        Deliver(t.id, std::move(reply));
    }

    // True when the transfer goes on at the new address; otherwise `error` says why not, or
    // stays empty for a 3xx without a Location (answered as an HTTP error).
    bool FollowRedirect(Transfer& t, long status, std::string& error)
    {
        char* location = nullptr;
        curl_easy_getinfo(t.easy.get(), CURLINFO_REDIRECT_URL, &location);
        if (!location) return false;
        // Copied because the string belongs to the easy handle, which is about to be reused.
        const std::string target = location;
        const std::string what = Describe(t.method, t.url) + ": redirect to " + Printable(target) + " refused: ";
        std::string why;
        const auto address = ParseWebAddress(target, why);
        if (!address) {
            error = what + why;
        } else if (!IsAllowedHost(address->host, t.request.allowedHosts)) {
            // Going from http to https is allowed. As scheme is updated at each step, a chain that
            // has once reached https cannot drop back.
            error = what + "host " + address->host + " is not one this request may reach";
        } else if (t.scheme == "https" && address->scheme == "http") {
            error = what + "it leaves https";
        } else if (t.redirects >= kMaxRedirects) {
            error = what + "more than " + std::to_string(kMaxRedirects) + " redirects";
        }
        if (!error.empty()) return false;

        // The handle has to leave the set before Start can add it again.
        Detach(t);
        ++t.redirects;
        t.url = target;
        t.scheme = address->scheme;
        // As browsers do: 303, and 301/302 after a POST, fetch the new address with GET.
        if (status == 303 || ((status == 301 || status == 302) && t.method == HttpMethod::Post)) {
            // A 307 or 308 does not come here, so a POST goes on as a POST with the same postBody.
            t.method = HttpMethod::Get;
            t.postBody.clear();
        }
        if (Start(t)) return true;
        error = Describe(t.method, t.url) + ": " + t.errorText;
        return false;
    }

    CURLM* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    std::vector<Answer> answers_;
    // Restart does not reset this, so an id kept from before it does not match a request sent
    // later.
    RequestId next_ = 1;
    bool joined_ = false;
};

}  // namespace

RequestId Http::Send(HttpRequest request, Callback done) { return Client::Get().Send(std::move(request), std::move(done)); }

RequestId Http::Get(const std::string& url, Callback done)
{
    HttpRequest request;
    request.url = url;
    return Send(std::move(request), std::move(done));
}

// The fields are handed over as they are; Client::Send encodes them once the address is accepted.
RequestId Http::PostForm(const std::string& url, std::vector<FormField> form, Callback done)
{
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = url;
    request.form = std::move(form);
    return Send(std::move(request), std::move(done));
}

bool Http::Cancel(RequestId id) { return Client::Get().Cancel(id); }
// The callbacks of the dropped requests are not called.
void Http::CancelAll() { Client::Get().CancelAll(); }
bool Http::IsPending(RequestId id) { return Client::Get().IsPending(id); }
std::size_t Http::pendingCount() { return Client::Get().pendingCount(); }
void Http::Poll() { Client::Get().Poll(); }
// A caller that waits in a loop must still call Poll to get its callbacks.
void Http::WaitForActivity(int maxMilliseconds) { Client::Get().Wait(maxMilliseconds); }

}  // namespace engine::net
