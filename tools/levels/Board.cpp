#include "tools/levels/Board.h"

namespace levels {

Positions StartPositions(const Board& board)
{
    Positions positions;
    positions.reserve(board.cars.size());
    for (const auto& car : board.cars) positions.push_back(car.start);
    return positions;
}

Board BoardAt(const Board& board, const Positions& positions)
{
    Board next = board;
    next.cars.clear();
    next.marked = -1;
    for (std::size_t i = 0; i < board.cars.size(); ++i) {
        if (positions[i] == kGone) continue;
        if (static_cast<int>(i) == board.marked) next.marked = static_cast<int>(next.cars.size());
        next.cars.push_back(board.cars[i]);
        next.cars.back().start = positions[i];
    }
    return next;
}

Box CarBox(const BoardCar& car, int position)
{
    if (car.axis == Axis::X)
        return {position - car.halfLength, position + car.halfLength, car.lane - car.halfWidth, car.lane + car.halfWidth};
    return {car.lane - car.halfWidth, car.lane + car.halfWidth, position - car.halfLength, position + car.halfLength};
}

int LotMinAlong(const Box& lot, Axis axis) { return axis == Axis::X ? lot.minX : lot.minZ; }
int LotMaxAlong(const Box& lot, Axis axis) { return axis == Axis::X ? lot.maxX : lot.maxZ; }

}  // namespace levels
