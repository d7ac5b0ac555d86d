#include "level/LevelData.h"

#include <cmath>

namespace GamePlay {

CarType CarTypeOf(const Float_Vector& footprint)
{
    // nearbyint rounds halves to even under the default rounding mode; the sum is taken in double
    // so that no float footprint overflows it, and only 6 and 7 name the longer classes.
    const double n = std::nearbyint(static_cast<double>(footprint.x) + static_cast<double>(footprint.z)) - 5;
    if (n == 2) return CarType::X5;
    if (n == 1) return CarType::X4;
    return CarType::X3;
}

VehicleOrientation OrientationOf(const Float_Vector& footprint)
{
    return footprint.x > footprint.z ? VehicleOrientation::Horizontal : VehicleOrientation::Verticle;
}

}  // namespace GamePlay
