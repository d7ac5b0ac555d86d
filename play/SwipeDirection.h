#pragma once
// The way a swipe points on the lot, and the kinds of car reactions.
#include "platform/core/MathUtil.h"

namespace GamePlay {

// Left is -x, Right +x, Up +z and Down -z: screen up is world +z.
enum class SwipeDirection { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

enum class EmojiCarType { InsideCar = 0, WaitCar = 1, OutSideCar = 2 };

const char* ToString(SwipeDirection direction);

}  // namespace GamePlay
