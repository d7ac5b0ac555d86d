#pragma once
// What the solver says about a level file: its fewest moves, one shortest solution, and how hard
// and how forgiving it is.
//
// - fewest: the fewest applied swipes that clear the lot (unblock: free the marked car).
// - hints: unblock only, the steps of the shortest hint list, the exit included.
// - firstMoves: how many different swipes (car and direction) begin a shortest solution.
// - deadEnds: how many of the swipes possible at the start leave a board that can no longer be
//   solved; -1 when the search could not tell for some swipe.
// - deadStates: unblock only, how many arrangements the player's slides can reach from the start
//   from which the marked car can never get out.
// - freeAtStart: how many cars could leave with the very first swipe.
// - movesBeforeFirstExit: the fewest swipes before any car can leave (unblock: before the marked
//   car can).
// - shuffles: lots to clear, the fewest moves less the cars: the moves that take no car out.
// - traps: how many of the swipes possible at the start leave more moves to go than there were
//   before it: a wrong move that costs more than itself. -1 when the search could not tell.
// - reachable: the positions the player can reach (lots to clear: once every car that can leave has
//   left, as the solver counts them; unblock: the arrangements of the grid); -1 past the search's
//   limit.
// - branching: the mean number of moves that change such a position.
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "tools/levels/Board.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/SwipeScript.h"

namespace levels {

struct LevelMeasures {
    Mode mode = Mode::Level;
    int number = 0;
    int order = 0;  // play order within the mode

    bool solved = false;
    std::string why;  // why not, when not
    int fewest = 0;
    std::vector<Swipe> solution;
    int hints = -1;
    std::vector<GamePlay::HintData> hintSteps;

    int firstMoves = -1;
    int deadEnds = -1;
    int deadStates = -1;
    int freeAtStart = 0;
    int movesBeforeFirstExit = -1;
    int shuffles = -1;
    int traps = -1;
    double reachable = -1;
    double branching = -1;

    int cars = 0, width = 0, height = 0, walls = 0, walkways = 0;
    int movesBase = 0;                  // ChallengeTimeMultiplier
    int moveLimit = 0;                  // moves allowed, 0 when unlimited
    int timeLimit = 0;                  // seconds allowed, 0 when untimed
    int states = 0;                     // states the solving search met
    std::string boardPrint, wallPrint;  // BoardPrint.h
};

enum class MeasureDepth { Solution, Everything };

LevelMeasures MeasureFile(const LevelFile& file, MeasureDepth depth);

// Whether the game limits this board's moves, or its time.
bool MovesLimited(Mode mode, int number);
bool TimeLimited(Mode mode, int number);
int MoveLimitOf(int movesBase);
int TimeLimitOf(int movesBase);

// The first-level tutorial's swipes: car 0 left, car 1 right, car 2 up.
std::vector<ScriptSwipe> TutorialScript();

// A solution as the player swipes it on the board as played.
std::vector<ScriptSwipe> ScriptOf(const Board& board, const std::vector<Swipe>& swipes);
std::vector<Swipe> SwipesOf(const Board& board, const std::vector<ScriptSwipe>& script);

}  // namespace levels
