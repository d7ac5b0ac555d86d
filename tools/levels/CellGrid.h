#pragma once
// A board seen as whole cells: where the generator lays cars out and where hints move them. A
// car covers two cells across its axis and its length along it; `lane` and `start` are its lowest
// cells across and along. Cells count from the lower-left corner of the area the cars stand in
// (the whole lot, or an unblock lot's inner part).
#include <array>
#include <optional>
#include <vector>

#include "tools/levels/Board.h"

namespace levels {

struct CellCar {
    Axis axis = Axis::Z;
    int cells = 3;
    int lane = 0;
    int start = 0;

    friend bool operator==(const CellCar&, const CellCar&) = default;
};

struct CellGrid {
    int width = 0;   // cells along x
    int height = 0;  // cells along z
    std::vector<CellCar> cars;
};

// The cars of a board on the cell grid of `area`; none when a car is off the grid or outside it.
std::optional<CellGrid> CellGridOf(const Board& board, const Box& area);

// Collider centre along the axis, in ticks, of a car laid out on cells of `area`.
int CellCarAlong(const CellCar& car, const Box& area);

// The taken cells of a grid by row and by column as bit masks: the free run ahead of a car is
// one bit scan. Starts are the cars' start cells along their axes.
class LineMasks {
public:
    static constexpr int kMaxCells = 30;

    template <class Start>
    LineMasks(const CellGrid& grid, const Start* starts)
    {
        for (std::size_t i = 0; i < grid.cars.size(); ++i) Mark(grid.cars[i], static_cast<int>(starts[i]), true);
    }

    void Mark(const CellCar& car, int start, bool taken);
    // Free cells ahead of the car in the direction of sign, up to the grid's edge.
    int Run(const CellGrid& grid, const CellCar& car, int start, int sign) const;

private:
    std::array<unsigned, kMaxCells> rows_{}, cols_{};
};

}  // namespace levels
