#pragma once
// Why an ad could not be loaded or shown: a code to act on and a message for the log.
#include <string>

namespace engine::ads {

enum class AdErrorCode {
    InternalError = 0,
    InvalidRequest = 1,
    NetworkError = 2,
    NoFill = 3,
    InvalidUnit = 4,
    NotInitialized = 5,
    AlreadyShowing = 6,  // another full-screen ad is on screen
    AdAlreadyUsed = 7,   // a full-screen ad is shown once
    AdDestroyed = 8,
};

const char* ToString(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;

    int GetCode() const { return static_cast<int>(code); }
    const std::string& GetMessage() const { return message; }
    // "no fill (code 3): ..."
    std::string ToString() const;
};

}  // namespace engine::ads
