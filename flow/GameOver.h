#pragma once
// How a lost level ends: play stops at once, the cars still moving get `time` seconds, then the
// board freezes under the game-over popup. A second game over, or one after the level was won,
// does nothing.
#include "flow/GameState.h"
#include "platform/routine/Routine.h"

namespace Manager {

engine::Routine GameOver(float time, GameOverReason reason);
// Starts GameOver on the game manager, which outlives the board.
void StartGameOver(float time, GameOverReason reason);

}  // namespace Manager
