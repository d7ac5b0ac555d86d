#pragma once
// An error stops only the handler it happens in: the frame goes on, and the log gets one line.
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace engine {

inline void LogException(std::string_view where, std::exception_ptr error)
{
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    Log::Error("Exception in " + std::string(where) + ": " + message);
}

// Runs f; an exception escaping it is logged as one line. Returns false when f threw.
template <class F>
bool Guarded(std::string_view where, F&& f) noexcept
{
    try {
        f();
        return true;
    } catch (...) {
        LogException(where, std::current_exception());
        return false;
    }
}

// As Guarded, but builds the place's name only when there is an error to report: for hot paths.
template <class Where, class F>
bool GuardedLazy(Where&& where, F&& f) noexcept
{
    try {
        f();
        return true;
    } catch (...) {
        auto error = std::current_exception();
        try {
            LogException(where(), error);
        } catch (...) {}
        return false;
    }
}

}  // namespace engine
