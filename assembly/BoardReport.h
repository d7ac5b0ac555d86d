#pragma once
// The built board as one JSON document: what a designer checks in a level and what tests compare.
#include "platform/json/Json.h"

namespace GamePlay {

// Reads the live board of the level generator.
engine::Json DescribeBoard();

}  // namespace GamePlay
