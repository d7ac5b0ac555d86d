#include "tools/levels/Board.h"

namespace levels {

Positions StartPositions(const Board& board)
{
    Positions positions;
    positions.reserve(board.cars.size());
    for (const auto& car : board.cars) positions.push_back(car.start);
    return positions;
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
