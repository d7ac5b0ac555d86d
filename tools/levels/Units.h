#pragma once
// The solver measures in ticks of half a world unit. Every size, every position in a level file
// and every settle distance is a multiple of half a unit, so the rays, the slides and the bumps of
// the solver are exact integer arithmetic: no tolerance, no drift after many bumps.
#include "level/BoardGeometry.h"

namespace levels {

inline constexpr int kTicksPerUnit = 2;

constexpr int ToTicks(float units)
{
    const float scaled = units * kTicksPerUnit;
    return static_cast<int>(scaled >= 0 ? scaled + 0.5f : scaled - 0.5f);
}
constexpr bool IsWholeTicks(float units) { return static_cast<float>(ToTicks(units)) == units * kTicksPerUnit; }

namespace geo = GamePlay::Geometry;
static_assert(IsWholeTicks(geo::kCell) && IsWholeTicks(geo::kCarWidth / 2) && IsWholeTicks(geo::CarLength(3) / 2) &&
                  IsWholeTicks(geo::kBlockSize / 2) && IsWholeTicks(geo::kSettleGap),
              "the board geometry must be made of half units for the solver to stay exact");

inline constexpr int kCellTicks = ToTicks(geo::kCell);
inline constexpr int kCarHalfWidthTicks = ToTicks(geo::kCarWidth / 2);
inline constexpr int kBlockHalfTicks = ToTicks(geo::kBlockSize / 2);
inline constexpr int kSettleTicks = ToTicks(geo::kSettleGap);
// The bounce after a bump (GamePlayManager::Do_Shake): from the point where the car met its
// blocker it presses 3 units on and springs back to 5 short before it settles.
inline constexpr int kBouncePressTicks = ToTicks(3.f);
inline constexpr int kBounceBackTicks = ToTicks(5.f);
constexpr int CarHalfLengthTicks(int cells) { return ToTicks(geo::CarLength(cells) / 2); }

// Cars are two cells wide; the shortest is three cells long, the longest five.
inline constexpr int kCarCellsWide = 2;
inline constexpr int kMinCarCells = 3;
inline constexpr int kMaxCarCells = 5;

}  // namespace levels
