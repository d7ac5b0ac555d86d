#pragma once
// Sizes of what stands on the lot, shared by the board's templates and the level solver, which
// must agree exactly: the solver plays by the same rays against the same boxes.
//
// A cell is 10 units. Cars are two cells wide and three, four or five cells long. Their colliders
// are a unit narrower and shorter on every side than the cells they stand on, so neighbours never
// touch; walls and obstacles fill their cell less half a unit on every side, so no ray that runs
// along a car's side ever lies in the plane of a wall's face.
#include "platform/core/MathUtil.h"

namespace GamePlay::Geometry {

inline constexpr float kCell = 10.f;
inline constexpr float kLotY = -4.f;  // the height of the lot surface and of all on it

// Car colliders: footprint minus one unit on every side.
inline constexpr float kCarMargin = 1.f;
inline constexpr float kCarWidth = 2 * kCell - 2 * kCarMargin;  // 18
inline constexpr float kCarHeight = 9.f;
inline constexpr float CarLength(int cells) { return cells * kCell - 2 * kCarMargin; }  // 28, 38, 48
// The collider's centre sits this high above the lot surface; the free-path rays run at it.
inline constexpr float kCarColliderCentreY = kCarHeight / 2;

// Walls and inner obstacles: one cell each, less half a unit on every side.
inline constexpr float kBlockMargin = 0.5f;
inline constexpr float kBlockSize = kCell - 2 * kBlockMargin;  // 9
inline constexpr float kBlockHeight = 12.f;

// The road ring: pieces 10 long, 30 wide, starting right at the lot's edge.
inline constexpr float kRoadWidth = 30.f;
inline constexpr float kRoadPieceLength = 10.f;
inline constexpr float kRoadColliderHeight = 20.f;

// A car that bumps settles this far short of what stopped it.
inline constexpr float kSettleGap = 3.f;

}  // namespace GamePlay::Geometry
