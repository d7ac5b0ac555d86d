/*
 * Lays out cars and walls in cells as a Layout, then turns it into a level or unblock record and
 * that record into a Board, so test boards go through the same records as real levels.
 */
#pragma once
// Small boards for the level tool tests, laid out in cells.
#include <vector>

#include "tools/levels/Board.h"
#include "tools/levels/BoardBuild.h"
#include "tools/levels/Layout.h"

namespace levels::test {

inline CellCar Across(int cells, int lane, int start) { return {Axis::X, cells, lane, start}; }
inline CellCar Upright(int cells, int lane, int start) { return {Axis::Z, cells, lane, start}; }

inline Layout Lot(int width, int height, std::vector<CellCar> cars, std::vector<CellPoint> walls = {})
{
    Layout layout;
    layout.width = width;
    layout.height = height;
    layout.cars = std::move(cars);
    layout.blocks = std::move(walls);
    return layout;
}

inline Board ClearingBoard(const Layout& layout) { return BoardFromLevel(LevelRecord(layout, "test", 0), Rotation::AsWritten); }
// marked is an index into layout.cars, so by default the first car listed is the one to free.
inline Board UnblockBoard(const Layout& layout, int marked = 0) { return BoardFromUnblock(UnblockRecord(layout, marked, {})); }

}  // namespace levels::test
