#pragma once
// What an asynchronous asset request hands back. Copies of a handle share one request.
//
// - IsDone: the request has finished, well or badly (Status tells which).
// - IsValid: the handle was started and has not been released yet.
// - Completed(callback): called once, on the main thread, in a later frame than the request;
//   subscribing after the request is done still calls back in a later frame, never from inside
//   Completed. A released handle calls nobody back.
// - Result: the value once done (the default value before); reading a released handle throws.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"

namespace engine {

enum class AsyncStatus { None, Succeeded, Failed };

const char* ToString(AsyncStatus status);

template <class R>
class AsyncHandle;

namespace assets_detail {

// The state of one request, shared by the copies of its handle and by the loader.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    virtual ~Operation() = default;

    std::string name;  // the key or label asked for, for log lines
    bool done = false;
    bool released = false;
    AsyncStatus status = AsyncStatus::None;

    // Calls the subscribers once each and forgets them.
    virtual void Notify() = 0;
    virtual void DropSubscribers() = 0;
};

// Has the loader call the subscribers of a finished request in a later frame.
void NotifyLater(const std::shared_ptr<Operation>& operation);

template <class R>
class ResultOperation : public Operation {
public:
    R result{};
    std::vector<std::function<void(const AsyncHandle<R>&)>> subscribers;

    void Notify() override;
    void DropSubscribers() override { subscribers.clear(); }
};

}  // namespace assets_detail

template <class R>
class AsyncHandle {
public:
    AsyncHandle() = default;

    bool IsValid() const { return op_ && !op_->released; }
    bool IsDone() const { return op_ && op_->done; }
    AsyncStatus Status() const { return op_ ? op_->status : AsyncStatus::None; }
    bool Succeeded() const { return Status() == AsyncStatus::Succeeded; }
    // The key or label that was asked for.
    const std::string& name() const
    {
        static const std::string none;
        return op_ ? op_->name : none;
    }

    const R& Result() const
    {
        if (!IsValid()) throw std::logic_error("Result of an asset handle that was released or never started");
        return op_->result;
    }

    void Completed(std::function<void(const AsyncHandle&)> callback) const
    {
        if (!IsValid() || !callback) return;
        op_->subscribers.push_back(std::move(callback));
        if (op_->done) assets_detail::NotifyLater(op_);
    }

    friend bool operator==(const AsyncHandle& a, const AsyncHandle& b) { return a.op_ == b.op_; }

private:
    friend class Assets;
    friend class assets_detail::ResultOperation<R>;
    explicit AsyncHandle(std::shared_ptr<assets_detail::ResultOperation<R>> op) : op_(std::move(op)) {}

    std::shared_ptr<assets_detail::ResultOperation<R>> op_;
};

template <class R>
void assets_detail::ResultOperation<R>::Notify()
{
    auto callbacks = std::move(subscribers);
    subscribers.clear();
    const AsyncHandle<R> handle(std::static_pointer_cast<ResultOperation<R>>(shared_from_this()));
    for (auto& callback : callbacks) {
        if (released) break;  // a subscriber released the handle
        Guarded("Completed of asset " + name, [&] { callback(handle); });
    }
}

}  // namespace engine
