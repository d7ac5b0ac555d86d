#pragma once
// Plans a board with the level tools, the way the replay tool does: the board the generator
// built (its level record and rotation), solved from where its cars stand now. Regular levels and
// boss challenges clear the lot by the solver's fewest moves; an unblock challenge frees its
// marked car by the player's full slides.
#include <string>
#include <vector>

#include "play/SwipeDirection.h"
#include "tools/levels/Board.h"

namespace GamePlay {
class LevelGenerator;
}

namespace autoplay {

struct PlannedSwipe {
    std::string car;  // the car's object name
    GamePlay::SwipeDirection direction = GamePlay::SwipeDirection::None;
};

struct BoardPlan {
    std::vector<PlannedSwipe> swipes;  // in play order
    std::string error;                 // why there is none
    bool ok() const { return error.empty(); }
};

// The board as the solver sees it now: the lot and blocks of the level, the cars still in the lot
// where they stand. `names[i]` is the object name of the board's car i.
struct LiveBoard {
    levels::Board board;
    std::vector<std::string> names;
    bool atStart = true;  // every car stands where the level put it
};

LiveBoard ReadLiveBoard(const GamePlay::LevelGenerator& generator);
BoardPlan PlanBoard(const GamePlay::LevelGenerator& generator);

}  // namespace autoplay
