#include "tools/levels/CellGrid.h"

#include <bit>

#include "tools/levels/Units.h"

namespace levels {

std::optional<CellGrid> CellGridOf(const Board& board, const Box& area)
{
    CellGrid grid;
    grid.width = (area.maxX - area.minX) / kCellTicks;
    grid.height = (area.maxZ - area.minZ) / kCellTicks;
    if (grid.width <= 0 || grid.height <= 0 || grid.width > LineMasks::kMaxCells || grid.height > LineMasks::kMaxCells)
        return std::nullopt;
    for (const auto& car : board.cars) {
        const bool horizontal = car.axis == Axis::X;
        const int alongMin = car.start - car.cells * kCellTicks / 2 - (horizontal ? area.minX : area.minZ);
        const int crossMin = car.lane - kCarCellsWide * kCellTicks / 2 - (horizontal ? area.minZ : area.minX);
        if (alongMin % kCellTicks != 0 || crossMin % kCellTicks != 0) return std::nullopt;
        CellCar cell{car.axis, car.cells, crossMin / kCellTicks, alongMin / kCellTicks};
        const int alongCells = horizontal ? grid.width : grid.height;
        const int crossCells = horizontal ? grid.height : grid.width;
        if (cell.start < 0 || cell.start + cell.cells > alongCells || cell.lane < 0 || cell.lane + kCarCellsWide > crossCells)
            return std::nullopt;
        grid.cars.push_back(cell);
    }
    return grid;
}

int CellCarAlong(const CellCar& car, const Box& area)
{
    const int origin = car.axis == Axis::X ? area.minX : area.minZ;
    return origin + car.start * kCellTicks + car.cells * kCellTicks / 2;
}

void LineMasks::Mark(const CellCar& car, int start, bool taken)
{
    for (int a = start; a < start + car.cells; ++a)
        for (int c = car.lane; c < car.lane + kCarCellsWide; ++c) {
            const int x = car.axis == Axis::X ? a : c, z = car.axis == Axis::X ? c : a;
            auto& row = rows_[static_cast<std::size_t>(z)];
            auto& col = cols_[static_cast<std::size_t>(x)];
            if (taken) {
                row |= 1u << x;
                col |= 1u << z;
            } else {
                row &= ~(1u << x);
                col &= ~(1u << z);
            }
        }
}

int LineMasks::Run(const CellGrid& grid, const CellCar& car, int start, int sign) const
{
    const auto& lines = car.axis == Axis::X ? rows_ : cols_;
    const unsigned taken = lines[static_cast<std::size_t>(car.lane)] | lines[static_cast<std::size_t>(car.lane + 1)];
    if (sign > 0) {
        const int limit = car.axis == Axis::X ? grid.width : grid.height;
        const int front = start + car.cells;
        return std::countr_zero((taken >> front) | (1u << (limit - front)));
    }
    const unsigned behind = taken & ((1u << start) - 1u);
    return behind == 0 ? start : start - std::bit_width(behind);
}

}  // namespace levels
