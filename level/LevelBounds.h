#pragma once
// What a level record must keep to so that a board can be built from it in bounded time and
// memory: lot sizes, counts and coordinates. The bounds are generous (every shipped file keeps
// well inside them, the generator's largest boards at half of them or less); they are there to
// turn a damaged or hostile file into one clear line instead of a hang or an exhausted memory.
//
// The game's board construction, vornique-tool board, simulate and render (through the game's
// reading step) and the level tools (solve, levels check) all read level files through
// LevelFile.h, which applies these checks.
#include <cstddef>
#include <string>

#include "level/LevelData.h"

namespace GamePlay::Bounds {

// A level file is a few kilobytes; this leaves room for the largest record the bounds allow.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

// Lot sides in cells (PlaneScale x and z), and its height scale (PlaneScale y).
inline constexpr float kMinLotCells = 1;
inline constexpr float kMaxLotCells = 40;
inline constexpr float kMaxLotHeight = 40;

inline constexpr std::size_t kMaxCars = 200;
// A car's footprint (Scale x and z) in cells: above zero, at most this.
inline constexpr float kMaxFootprintCells = 10;
inline constexpr std::size_t kMaxWalls = 1000;
// Walls and pedestrian points stand on the lot or at most this far outside its edge.
inline constexpr float kMaxOutsideLot = 10;
// The single path is put in walking order by a search that grows with the cube of its length.
inline constexpr std::size_t kMaxSinglePathPoints = 200;
inline constexpr std::size_t kMaxGroupedPathPoints = 1000;
inline constexpr std::size_t kMaxGroupedPaths = 100;
inline constexpr int kMaxChallengeTimeMultiplier = 10000;
inline constexpr std::size_t kMaxHintSteps = 1000;
// A hint step moves a car this many two-cell squares at most, either way.
inline constexpr int kMaxHintSquares = 20;

// Two colliders that come closer than this overlap; touching faces are fine.
inline constexpr float kOverlapTolerance = 1e-3f;

}  // namespace GamePlay::Bounds

namespace GamePlay {

// The first fault of a record, as a line that names the field and the bound ("PlaneScale.x is
// 100000, outside 1 to 40 cells"); empty when the record keeps every bound. Regular levels and
// boss challenges also need a CarId entry for every car.
std::string CheckLevelData(const LevelData& level);
std::string CheckUnblockChallenge(const UnblockCarChallengeData& challenge);

}  // namespace GamePlay
