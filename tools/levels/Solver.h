#pragma once
// Fewest moves by the game's own rules. A move is an applied swipe: the car slides to what stops
// it, or leaves the lot, or does nothing at all against a blocker it already touches; every one
// counts. The search is breadth first over board states and never relies on a slide that a
// grazed collider face could turn either way (Slide.h).
//
// Clearing a lot, a car that can leave is taken off at once: leaving never closes anyone's way
// and leaves commute, so the search branches only on the moves that shift a car inside the lot.
// What stays once the first leavers have gone is searched part by part (Search::Parts): cars
// that can never meet are cleared on their own, and their moves add up.
// Freeing a marked car, every state is searched as it is; on dense unblock lots the bumps leave
// cars a unit or so off their cells in ever new combinations, so those are searched on the cell
// grid instead and confirmed by the rays (GridSlides.h).
#include <map>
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

// The parts already searched, by their cars and where they stand. Boards on the same lot that share
// a part, such as the lot after each of its first swipes, search it once.
class PartCache {
public:
    const Solution* Find(const std::vector<int>& key) const;
    void Keep(std::vector<int> key, const Solution& solution) { parts_[std::move(key)] = solution; }

private:
    std::map<std::vector<int>, Solution> parts_;
};

Solution Solve(const Board& board, const SolveLimits& limits = {}, PartCache* cache = nullptr);

// How much room a lot to clear leaves the player: the positions the moves inside the lot reach once
// every car that can leave has left (the states of the solver's search, all of them), and the
// mean number of moves that change such a position. Not complete when there are more than
// `maxStates`; unblock boards are measured on their grid instead (SlideSpace.h).
struct Reachable {
    double positions = 0;
    double branching = 0;
    bool complete = false;
};

Reachable ReachableFrom(const Board& board, int maxStates);

// Solves with every move searched on its own, leaves included. Slow; it checks the fast
// search on small boards.
Solution SolveWithoutShortcuts(const Board& board, const SolveLimits& limits = {});

}  // namespace levels
