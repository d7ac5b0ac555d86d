/*
 * Passes a usable tween length through and turns others into 0 with a logged error.
 */
#include "platform/tween/Checks.h"

#include <string>

#include "platform/core/Log.h"

namespace engine::tween::detail {

float CheckedDuration(const char* kind, float seconds)
{
    // NaN fails this comparison too.
    if (seconds >= 0.f) return seconds;
    Log::Error(std::string("tween ") + kind + ": duration " + std::to_string(seconds) + " taken as 0");
    return 0.f;
}

}  // namespace engine::tween::detail
