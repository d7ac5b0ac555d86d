/*
 * Runs an HTTP server on the loopback address in its own thread and answers list and icon requests
 * from a catalogue held in memory. Each request first passes through Enter, which records it,
 * holds it if need be and tells the handler which fault to act out. The mutex guards the fault,
 * the delay, the generation and the request records, which handler threads share with the owner.
 * Stopping first releases held replies, then joins the server thread; clearing Refuse listens
 * again on the same port.
 */
#include "tools/promo/PromoService.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "tools/promo/GameAdReply.h"
#include "tools/promo/PromoPaths.h"

namespace promo {

// Lives on the heap because the handlers capture its address, which must stay the same when Start
// hands it to the PromoService.
struct PromoService::State {
    SisterGames games;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;
    PromoFault fault = PromoFault::None;
    std::chrono::milliseconds delay{30000};
    std::uint64_t generation = 0;  // changes whenever held replies must end
    int listRequests = 0;
    int iconRequests = 0;
    std::string lastAppId;

    std::unique_ptr<httplib::Server> server;
    std::thread thread;

    std::string Base() const { return std::string("http://") + kLoopbackHost + ":" + std::to_string(port); }

    // Binds on the caller's thread, so a taken port is reported at once and the port is known
    // before any request arrives. SetFault calls it again to reopen the port.
    bool Listen(int wantedPort, std::string& error)
    {
        auto s = std::make_unique<httplib::Server>();
        // Idle connections are dropped after a second, which shortens the wait when the server
        // stops.
        s->set_keep_alive_timeout(1);
        s->set_tcp_nodelay(true);
        s->set_payload_max_length(64 * 1024);
        s->Post(kGameAdPath, [this](const httplib::Request& request, httplib::Response& response) { List(request, response); });
        // Catches every GET, so a wrong path is counted and meets the faults like an icon request.
        s->Get(".*", [this](const httplib::Request& request, httplib::Response& response) { Icon(request, response); });
        const int bound =
            wantedPort == 0 ? s->bind_to_any_port(kLoopbackHost) : (s->bind_to_port(kLoopbackHost, wantedPort) ? wantedPort : -1);
        // Covers both ways of binding, as each gives -1 on failure.
        if (bound <= 0) {
            error = std::string("cannot listen on ") + kLoopbackHost + ":" + std::to_string(wantedPort);
            return false;
        }
        port = bound;
        server = std::move(s);
        // The thread uses a bare pointer to the server, so it must be joined before the server is
        // reset.
        thread = std::thread([s = server.get()] { s->listen_after_bind(); });
        // A stop before the server runs would be lost, and its thread would never end.
        for (int waited = 0; !server->is_running() && waited < 5000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (server->is_running()) return true;
        error = std::string("the server on ") + kLoopbackHost + ":" + std::to_string(port) + " did not start";
        server->stop();
        thread.join();
        server.reset();
        return false;
    }

    // Raising the generation comes first: a handler still held in Enter would otherwise keep the
    // join waiting until its delay ran out. A second call finds no server and no thread to join.
    void StopListening()
    {
        {
            std::lock_guard lock(mutex);
            ++generation;
        }
        wake.notify_all();
        if (server) server->stop();
        if (thread.joinable()) thread.join();
        server.reset();
    }

    // The fault for this request, after holding it while the fault is Delay.
    PromoFault Enter(bool list, const httplib::Request& request)
    {
        std::unique_lock lock(mutex);
        if (list) {
            ++listRequests;
            lastAppId = request.has_param("appId") ? request.get_param_value("appId") : std::string();
        } else {
            ++iconRequests;
        }
        if (fault == PromoFault::Delay) {
            // Waits for a change of generation, not of fault, so setting Delay again also ends the
            // replies already held. The wait gives up the mutex, which lets SetFault in.
            const std::uint64_t held = generation;
            wake.wait_for(lock, delay, [&] { return generation != held; });
        }
        // Read after the wait: a reply held under Delay and released by a change to ServerError is
        // answered with a 500.
        return fault;
    }

    void List(const httplib::Request& request, httplib::Response& response)
    {
        const PromoFault now = Enter(true, request);
        if (now == PromoFault::ServerError) return Fail(response, 500, "internal error");
        // Tested after Enter, so a request without an appId is still counted and leaves lastAppId
        // empty.
        if (!request.has_param("appId")) return Fail(response, 400, "the form needs an appId");
        response.set_content(GameAdReply(games.catalogue, request.get_param_value("appId"), Base() + kIconPath, now),
                             now == PromoFault::NotJson ? "text/html" : "application/json");
    }

    void Icon(const httplib::Request& request, httplib::Response& response)
    {
        const PromoFault now = Enter(false, request);
        if (now == PromoFault::ServerError) return Fail(response, 500, "internal error");
        if (now == PromoFault::IconNotImage) {
            response.set_content("<html><body>not a picture</body></html>", "image/png");
            return;
        }
        const std::string prefix = kIconPath;
        // A path outside the icon folder becomes an empty name, which no icon accepted by
        // SisterGames::Load has, so it normally ends as a 404.
        const std::string name = request.path.starts_with(prefix) ? request.path.substr(prefix.size()) : std::string();
        auto found = games.icons.find(name);
        // Hostile names get a real picture, so the game really has something to write.
        if (found == games.icons.end() && now == PromoFault::HostileIcons) found = games.icons.begin();
        if (found == games.icons.end()) return Fail(response, 404, "no such icon");
        response.set_content(found->second, "image/png");
    }

    static void Fail(httplib::Response& response, int status, const std::string& text)
    {
        response.status = status;
        response.set_content(text, "text/plain");
    }
};

PromoService::PromoService(std::unique_ptr<State> state) : state_(std::move(state)) {}

PromoService::~PromoService() { Stop(); }

std::unique_ptr<PromoService> PromoService::Start(SisterGames games, int port, std::string& error)
{
    auto state = std::make_unique<State>();
    state->games = std::move(games);
    if (!state->Listen(port, error)) return nullptr;
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<PromoService>(new PromoService(std::move(state)));
}

void PromoService::Stop()
{
    if (state_) state_->StopListening();
}

int PromoService::port() const { return state_->port; }
std::string PromoService::serviceUrl() const { return state_->Base() + kGameAdPath; }
std::string PromoService::iconBase() const { return state_->Base() + kIconPath; }

void PromoService::SetFault(PromoFault fault)
{
    PromoFault before;
    {
        std::lock_guard lock(state_->mutex);
        before = state_->fault;
        state_->fault = fault;
        // Raised even when the fault stays the same, so each call releases the held replies.
        ++state_->generation;
    }
    state_->wake.notify_all();
    // Runs after the lock is released, since StopListening takes the same mutex and joins a server
    // whose handlers may need it. Setting Refuse twice stops only once.
    if (fault == PromoFault::Refuse && before != PromoFault::Refuse) {
        state_->StopListening();
    } else if (fault != PromoFault::Refuse && before == PromoFault::Refuse) {
        std::string error;
        // Asks for the old port, so addresses handed out earlier work again; if it has been taken
        // meanwhile, this throws.
        if (!state_->Listen(state_->port, error)) throw std::runtime_error(error);
    }
}

PromoFault PromoService::fault() const
{
    std::lock_guard lock(state_->mutex);
    return state_->fault;
}

void PromoService::SetDelay(std::chrono::milliseconds delay)
{
    // Applies to requests that start waiting from now on; one already held keeps its old time
    // limit.
    std::lock_guard lock(state_->mutex);
    state_->delay = delay;
}

int PromoService::listRequests() const
{
    std::lock_guard lock(state_->mutex);
    return state_->listRequests;
}

int PromoService::iconRequests() const
{
    std::lock_guard lock(state_->mutex);
    return state_->iconRequests;
}

std::string PromoService::lastAppId() const
{
    std::lock_guard lock(state_->mutex);
    return state_->lastAppId;
}

}  // namespace promo
