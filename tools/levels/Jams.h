#pragma once
// Jams: small groups of cars and walls that cannot be cleared by leaves alone. Every car of a jam
// is shut in at both ends, by walls or by other cars of the jam, and the jam comes apart only once
// some of its cars have slid inside the lot into the room kept free for them. A lot with jams needs
// that many moves besides each car's one way out; the solver confirms it on every board.
//
// - Knot: four cars, each in the only way out of the next, all round; the first slides back into
//   its room and the knot comes apart. One shift.
// - Queue: a row of cars between a wall with a room before it and a stopper beyond the last car.
//   Only when every car of the row has slid into the room, one after another, is the key car under
//   the far end of the row free; it lets out the car that holds the stopper, the stopper goes and
//   the row leaves. As many shifts as the row has cars.
// - Double queue: a queue whose room is held by a column of cars that must first slide into a room
//   of their own. The shifts of both add up.
//
// A jam may bring a trap: a car that can slide into a room the jam needs and must then be slid
// back, so that swipe costs two moves more than the fewest.
//
// Jams are laid out in cells in a frame of their own, from (0, 0), then turned to fit the lot.
#include <optional>
#include <vector>

#include "tools/levels/Layout.h"

namespace levels {

struct Jam {
    struct Car {
        CellCar car;
        int way = 1;  // the direction along its axis in which it leaves in the end
    };
    struct Trap {
        int car = 0;  // index into cars
        int sign = 0;
    };

    std::vector<Car> cars;
    std::vector<CellPoint> walls;
    std::vector<CellPoint> room;  // kept free of other cars: the shifts slide into it
    int width = 0, height = 0;    // the cells it spans
    int shifts = 0;               // the moves inside the lot it needs
    std::optional<Trap> trap;
};

// The fourth car of a knot comes in three lengths.
Jam KnotJam(int fourthLength);
// `row` holds the lengths of the queue's cars, nearest the room first.
Jam QueueJam(const std::vector<int>& row, bool trap);
// `column` cars of three cells hold the queue's room; the trap is a lid on the column's own room.
Jam DoubleQueueJam(const std::vector<int>& row, int column, bool trap);

// The jam turned to one of its eight positions: bit 0 mirrors x, bit 1 mirrors z, bit 2 swaps the
// axes (after the mirrors).
Jam Turned(const Jam& jam, int turn);

// The cells between a car and the lot's edge in one direction along its axis.
std::vector<CellPoint> WayCells(const CellCar& car, int sign, int width, int height);

}  // namespace levels
