#pragma once
// The listener list behind onClick, onValueChanged and the like. A throwing listener is logged
// as one line and the others still run; listeners may add or remove listeners while it fires.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    explicit UIEvent(std::string where = "UI event") : where_(std::move(where)) {}

    // Returns a token for RemoveListener.
    int AddListener(Listener listener)
    {
        const int token = nextToken_++;
        listeners_.push_back({token, std::move(listener)});
        return token;
    }
    void RemoveListener(int token)
    {
        std::erase_if(listeners_, [&](const Entry& e) { return e.token == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const
    {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.listener) Guarded(where_, [&] { e.listener(args...); });
    }

private:
    struct Entry {
        int token;
        Listener listener;
    };
    std::string where_;
    std::vector<Entry> listeners_;
    int nextToken_ = 1;
};

}  // namespace engine::ui
