#pragma once
// The cross-promotion service: answers the game's list request and serves the icons, on
// 127.0.0.1 only. It runs its own threads (tests start it in-process; vornique-promo runs it
// as a program) and can misbehave on purpose (PromoFault).
#include <chrono>
#include <memory>
#include <string>

#include "tools/promo/PromoFault.h"
#include "tools/promo/SisterGames.h"

namespace promo {

class PromoService {
public:
    // Listens on 127.0.0.1:`port` (0: a free port); none, with `error`, when it cannot.
    static std::unique_ptr<PromoService> Start(SisterGames games, int port, std::string& error);
    ~PromoService();
    PromoService(const PromoService&) = delete;
    PromoService& operator=(const PromoService&) = delete;

    // Stops listening and ends every held reply; the destructor does it too.
    void Stop();

    int port() const;
    std::string serviceUrl() const;  // the address of the list request
    std::string iconBase() const;    // the "url" of the list reply

    // Refuse stops listening until the fault is cleared; Delay holds replies for
    // `SetDelay` (30 s at first) or until the fault changes or the service stops.
    void SetFault(PromoFault fault);
    PromoFault fault() const;
    void SetDelay(std::chrono::milliseconds delay);

    // What reached the service: list requests, icon requests, the last "appId".
    int listRequests() const;
    int iconRequests() const;
    std::string lastAppId() const;

private:
    struct State;
    explicit PromoService(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace promo
