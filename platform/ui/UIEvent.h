#pragma once
// The listener list behind onClick, onValueChanged and the like: the engine's signal.
#include "platform/core/Signal.h"

namespace engine::ui {

template <class... Args>
using UIEvent = Signal<Args...>;

}  // namespace engine::ui
