#pragma once
// What the solvers and the measures share: a board's slides, its states as table rows, and the
// rule that takes off every car that can leave.
#include <vector>

#include "tools/levels/Board.h"
#include "tools/levels/Slide.h"
#include "tools/levels/StateTable.h"

namespace levels {

class Search {
public:
    using Cell = StateTable::Cell;

    explicit Search(const Board& board);

    const Board& board() const { return board_; }
    const Slider& slider() const { return slider_; }
    int cars() const { return count_; }

    static void ToRow(const Positions& positions, std::vector<Cell>& row);
    void FromRow(const Cell* row, Positions& positions) const;
    static bool AllGone(const Positions& positions);

    // Takes off, one after another, every car that can leave, the lowest index first, and
    // records their swipes in `leaves` when given. After a move only the cars whose lanes the
    // moved car has just vacated can have been freed: pass it and where it stood, or -1 to look
    // at every car.
    void TakeOffLeavers(Positions& positions, std::vector<Swipe>* leaves, int movedCar = -1, int movedFrom = 0) const;

    // The cars still on the lot, in parts that can never meet. A car keeps to the stretch of its lane
    // between the walls on either side of it, or the lot's edge where there is none: it stands,
    // slides and casts its rays nowhere else. Cars whose stretches do not touch never block, stop or
    // meet each other, so each part can be cleared on its own and the fewest moves add up.
    std::vector<std::vector<int>> Parts(const Positions& positions) const;

    // Whether a car travelling along its axis between two positions (or from one to the lot's edge
    // when it leaves, or through the bounce after it meets its blocker) would pass over a walkway.
    bool CrossesWalkway(int car, int from, int to) const;
    bool CrossesWalkway(const Swipe& swipe, int from, const SlideResult& result) const;

    // A swipe that changes the board, whose outcome does not rest on a grazed face, and that sends
    // no car across a walkway.
    struct Move {
        Swipe swipe;
        SlideResult result;
    };
    void Moves(const Positions& positions, std::vector<Move>& moves) const;

private:
    bool LaneTouches(int car, const Box& box) const;
    Box Stretch(int car, int position) const;

    const Board& board_;
    Slider slider_;
    int count_;
};

}  // namespace levels
