#pragma once
// Fewest moves by the game's own rules. A move is an applied swipe: the car slides to what stops
// it, or leaves the lot, or does nothing at all against a blocker it already touches; every one
// counts. The search is breadth first over board states and never relies on a slide that a
// grazed collider face could turn either way (Slide.h).
//
// Clearing a lot, a car that can leave is taken off at once: leaving never closes anyone's way
// and leaves commute, so the search branches only on the moves that shift a car inside the lot.
// Freeing a marked car, every state is searched as it is; on dense unblock lots the bumps leave
// cars a unit or so off their cells in ever new combinations, so those are searched on the cell
// grid instead and confirmed by the rays (GridSlides.h).
#include <vector>

#include "tools/levels/Board.h"

namespace levels {

struct SolveLimits {
    int maxStates = 4'000'000;
};

struct Solution {
    enum class Status { Solved, Unsolvable, TooLarge };

    Status status = Status::Unsolvable;
    int moves = 0;              // fewest applied swipes
    std::vector<Swipe> swipes;  // one shortest solution, in play order
    int states = 0;             // states the search met

    bool solved() const { return status == Status::Solved; }
};

Solution Solve(const Board& board, const SolveLimits& limits = {});

// Solves with every move searched on its own, leaves included. Slow; it checks the fast
// search on small boards.
Solution SolveWithoutShortcuts(const Board& board, const SolveLimits& limits = {});

}  // namespace levels
