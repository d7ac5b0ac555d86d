#pragma once
// What a board looks like, as text that two boards share exactly when they hold the same cars in
// the same places and the same walls, as written or mirrored: the game plays the regular levels
// and boss challenges both ways, so a mirrored copy is no new board. Unblock challenges, played
// only as written, are printed as they are.
#include <string>

#include "tools/levels/LevelFiles.h"

namespace levels {

// The cars and the walls.
std::string BoardPrint(const LevelFile& file);
// The walls alone.
std::string WallPrint(const LevelFile& file);

}  // namespace levels
