#pragma once
// Losing a board on purpose, by a rule the board has: wasting its moves, letting its clock run
// out, or sliding a car into a pedestrian.
#include <optional>
#include <vector>

#include "flow/GameState.h"
#include "tools/autoplay/BoardPlan.h"

namespace GamePlay {
class LevelGenerator;
}

namespace autoplay {

using Manager::GameOverReason;

// The reasons the board in play can be lost by, in the order of GameOverReason.
std::vector<GameOverReason> LossesAllowed(const GamePlay::LevelGenerator& generator);

// A swipe that spends a move and keeps every car in the lot: a car sent against what it bumps,
// the one that travels least (after its first bump it stays where it is).
std::optional<PlannedSwipe> WastedSwipe(const GamePlay::LevelGenerator& generator);

// A swipe that sends a car over a pedestrian standing in its way now.
std::optional<PlannedSwipe> SwipeIntoPedestrian(const GamePlay::LevelGenerator& generator);

// Whether a pedestrian is in, or about to step into, the way the swipe would send the car.
bool PedestrianInTheWay(const GamePlay::LevelGenerator& generator, const PlannedSwipe& swipe);

const char* Describe(GameOverReason reason);

}  // namespace autoplay
