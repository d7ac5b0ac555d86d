#pragma once
// Why the last level was lost.
namespace Manager {

enum class GameOverReason { HitPerson = 0, OutOfMoves = 1, OutOfTime = 2 };

}  // namespace Manager
