#pragma once
// Boards from level files, built the way the game builds them: the lot centred on the origin
// and ten units per cell of PlaneScale (half a cell more on every side for an unblock challenge),
// cars from Position and Scale, walls and obstacles as one-cell blocks, and for an unblock
// challenge the ring of walls with the gap that CreatePath opens beside the marked car.
#include "level/LevelData.h"
#include "tools/levels/Board.h"

namespace levels {

// How the board is played: the first pass through the regular levels and the boss challenges is
// mirrored through the lot's centre.
enum class Rotation { AsWritten, Mirrored };

// The length class the game gives a footprint: Scale.x + Scale.z rounded half to even, less 5.
int CarCellsOf(const GamePlay::Float_Vector& scale);
bool IsHorizontal(const GamePlay::Float_Vector& scale);

Board BoardFromLevel(const GamePlay::LevelData& level, Rotation rotation);
Board BoardFromUnblock(const GamePlay::UnblockCarChallengeData& challenge);

// The unblock lot's inner part, where the cars stand: the lot less its half-cell margin.
Box UnblockInnerArea(const Box& lot);

}  // namespace levels
