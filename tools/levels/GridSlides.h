#pragma once
// The player's full slides on the cell grid of an unblock lot: a swiped car runs until the next
// cell is taken or the wall ring begins, and the marked car runs out through the gap beside it.
// This is the game's rule read in whole cells. The game's own slides stop a unit or so short of
// what they meet, and those offsets add up along a row of cars that bumped each other; so every
// grid solution is confirmed by replaying it with the exact rays (Slide.h) before it counts.
#include <string>
#include <vector>

#include "tools/levels/Board.h"
#include "tools/levels/CellGrid.h"
#include "tools/levels/Solver.h"

namespace levels {

// Fewest full slides that free the marked car, searched on the grid and confirmed by the rays:
// a solution whose replay disagrees with the grid is reported as Unsolvable with `why` set.
struct GridSolution {
    Solution solution;
    std::string why;  // why the grid's answer does not hold in the game, when it does not
};

GridSolution SolveUnblockSlides(const Board& board, const SolveLimits& limits = {});

// Replays swipes with the exact rays: each must be reliable and keep off the walkways; the lot must
// be clear after the last one, or the marked car leave with it and no car before. Empty when they
// do; else what went wrong, and at which swipe.
std::string ReplaySwipes(const Board& board, const std::vector<Swipe>& swipes);

}  // namespace levels
