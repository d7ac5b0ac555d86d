/*
 * Turns ad error codes into short phrases and joins phrase, number and message into one line for
 * the log.
 */
#include "platform/ads/AdError.h"

namespace engine::ads {

const char* ToString(AdErrorCode code)
{
    switch (code) {
    case AdErrorCode::InternalError: return "internal error";
    case AdErrorCode::InvalidRequest: return "invalid request";
    case AdErrorCode::NetworkError: return "network error";
    case AdErrorCode::NoFill: return "no fill";
    case AdErrorCode::InvalidUnit: return "invalid unit";
    case AdErrorCode::NotInitialized: return "not initialised";
    case AdErrorCode::AlreadyShowing: return "another ad is showing";
    case AdErrorCode::AdAlreadyUsed: return "ad already shown";
    case AdErrorCode::AdDestroyed: return "ad destroyed";
    }
    // Reached only by a value outside the enum, such as an integer cast to it.
    return "unknown error";
}

std::string AdError::ToString() const
{
    // The ads:: prefix is needed because the member ToString hides the free function of the same
    // name.
    return std::string(ads::ToString(code)) + " (code " + std::to_string(GetCode()) + "): " + message;
}

}  // namespace engine::ads
