/*
 * Gives each swipe direction its name; a value outside the enum, such as a cast integer, throws
 * instead of yielding a made-up name.
 */
#include "play/SwipeDirection.h"

#include "platform/core/Errors.h"

namespace GamePlay {

const char* ToString(SwipeDirection direction)
{
    switch (direction) {
    case SwipeDirection::None: return "None";
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
    }
    throw engine::OutOfRange("swipeDirection", direction);
}

}  // namespace GamePlay
