#pragma once
// A list of listeners that an event fires: a button's click, a changed coin total, an ended
// rent. A listener connected with an owner is dropped once the owner is destroyed, so no
// listener outlives the object it talks to. A throwing listener is logged as one line and the
// others still run; listeners may connect or disconnect while the signal fires.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/core/Object.h"

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    explicit Signal(std::string where = "signal") : where_(std::move(where)) {}

    // Listens until disconnected; returns a token for Disconnect.
    int AddListener(Listener listener) { return Add(ObjectId{}, std::move(listener)); }
    // Listens while the owner lives.
    int Connect(const Object& owner, Listener listener)
    {
        const ObjectId id = owner.id();
        return id ? Add(id, std::move(listener)) : 0;
    }
    void Disconnect(int token)
    {
        std::erase_if(listeners_, [&](const Entry& e) { return e.token == token; });
    }
    void RemoveListener(int token) { Disconnect(token); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Listeners whose owners still live.
    int listenerCount() const
    {
        int count = 0;
        for (const Entry& e : listeners_) count += Live(e);
        return count;
    }

    void Invoke(Args... args)
    {
        std::erase_if(listeners_, [](const Entry& e) { return !Live(e); });
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.listener && Live(e)) Guarded(where_, [&] { e.listener(args...); });
    }

private:
    struct Entry {
        int token;
        ObjectId owner;  // none: listens until disconnected
        Listener listener;
    };
    static bool Live(const Entry& e) { return !e.owner || ObjectRegistry::Resolve(e.owner) != nullptr; }
    int Add(ObjectId owner, Listener listener)
    {
        const int token = nextToken_++;
        listeners_.push_back({token, owner, std::move(listener)});
        return token;
    }

    std::string where_;
    std::vector<Entry> listeners_;
    int nextToken_ = 1;
};

}  // namespace engine
