#pragma once
// A board as the solver sees it: the lot, whose edge is where the road begins, the cars with
// their colliders, and the fixed blocks (walls and obstacles). Everything is in ticks (Units.h)
// in the x–z plane. A car moves only along its axis, so its state is one number: the centre of
// its collider along that axis.
#include <climits>
#include <cstdint>
#include <vector>

namespace levels {

enum class Axis : std::uint8_t { X, Z };

struct Box {
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;

    friend bool operator==(const Box&, const Box&) = default;
};

struct BoardCar {
    Axis axis = Axis::Z;
    int cells = 3;       // length class: 3, 4 or 5 cells
    int lane = 0;        // collider centre across the axis (z of a horizontal car)
    int start = 0;       // collider centre along the axis when the board is built
    int halfLength = 0;  // of the collider, along the axis
    int halfWidth = 0;   // of the collider, across the axis
    int number = 0;      // carNumber: how hints and tutorials name the car
};

enum class Goal : std::uint8_t {
    ClearLot,       // regular levels and boss challenges: every car leaves
    FreeMarkedCar,  // unblock challenges: the marked car leaves through the gap
};

struct Board {
    Goal goal = Goal::ClearLot;
    Box lot;
    std::vector<BoardCar> cars;
    std::vector<Box> blocks;
    // The areas pedestrians walk. No move the solvers make sends a car across one; the player may,
    // if the way is clear at that moment.
    std::vector<Box> walkways;
    int marked = -1;  // FreeMarkedCar only
};

// A car that has left the lot.
inline constexpr int kGone = INT_MIN;

using Positions = std::vector<int>;

Positions StartPositions(const Board& board);
// The same lot with the cars where `positions` has them, as a board of its own to solve; cars that
// have left are gone from it.
Board BoardAt(const Board& board, const Positions& positions);
Box CarBox(const BoardCar& car, int position);
int LotMinAlong(const Box& lot, Axis axis);
int LotMaxAlong(const Box& lot, Axis axis);

// A swipe along the car's axis: sign -1 is Left (horizontal) or Down (vertical), +1 Right or Up.
struct Swipe {
    int car = 0;
    int sign = 0;

    friend bool operator==(const Swipe&, const Swipe&) = default;
};

}  // namespace levels
