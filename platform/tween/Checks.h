#pragma once
// Checks of the values a tween is made with; bad ones are logged and replaced.
namespace engine::tween::detail {

// A duration that is negative or not a number becomes 0 (the tween then completes at once).
float CheckedDuration(const char* kind, float seconds);

}  // namespace engine::tween::detail
