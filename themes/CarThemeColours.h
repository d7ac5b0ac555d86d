#pragma once
// Which of a car theme's colours each car of a board wears. Cars take the colours in turn, in
// the order of the level file, except where that would put one colour on two cars that touch:
// then the car takes the next colour in turn that none of its already coloured neighbours wears.
// Packed boards thus still read car by car. Where every colour is taken around a car, side
// contacts are avoided first and corner contacts as far as they can be; a car left beside its
// own colour is looked at again against all its neighbours.
#include <vector>

#include "platform/core/MathUtil.h"

namespace ThemeSelection {

// A car's footprint on the lot: its centre and half its size, in world units.
struct CarFootprint {
    engine::Vec2 centre{0.f};
    engine::Vec2 half{0.f};
};

enum class Contact { None, Corner, Side };
// Footprints closer than `gap` count as touching: side by side along an edge, or corner to corner.
Contact Touching(const CarFootprint& a, const CarFootprint& b, float gap = 1.f);

// One colour index per car, from 0 to colours - 1; empty when there are no colours.
std::vector<int> ColourCars(const std::vector<CarFootprint>& cars, int colours);

}  // namespace ThemeSelection
