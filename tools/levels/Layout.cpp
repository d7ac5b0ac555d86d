/*
 * Turns a layout in whole cells, counted from a corner of the lot, into the game's records, whose
 * positions are measured from the lot's centre. CarRecord and CellCentre do the conversion, and
 * the two record builders gather their results in layout order, so car indices mean the same on
 * both sides.
 */
#include "tools/levels/Layout.h"

#include "tools/levels/Units.h"

namespace levels {

using GamePlay::Float_Vector;

GamePlay::Float_Vector CellCentre(const Layout& layout, CellPoint cell)
{
    const float cellSize = geo::kCell;
    // The half moves from the cell's edge to its middle: on a width of 12, cell 0 lies at -5.5
    // cells and cell 11 at 5.5.
    return {cellSize * (static_cast<float>(cell.x) - static_cast<float>(layout.width) / 2 + 0.5f), 0,
            cellSize * (static_cast<float>(cell.z) - static_cast<float>(layout.height) / 2 + 0.5f)};
}

GamePlay::CarDataNew CarRecord(const Layout& layout, const CellCar& car)
{
    const float cellSize = geo::kCell;
    const bool horizontal = car.axis == Axis::X;
    const int alongCells = horizontal ? layout.width : layout.height;
    const int crossCells = horizontal ? layout.height : layout.width;
    // Start is an edge, so half the length leads to the middle: start 2 and 3 cells on 12 give 2 +
    // 1.5 - 6 = -2.5 cells. Positions are scaled by the cell size, while Scale stays in cells.
    const float along =
        cellSize * (static_cast<float>(car.start) + static_cast<float>(car.cells) / 2 - static_cast<float>(alongCells) / 2);
    const float cross =
        cellSize * (static_cast<float>(car.lane) + static_cast<float>(kCarCellsWide) / 2 - static_cast<float>(crossCells) / 2);
    GamePlay::CarDataNew record;
    const float length = static_cast<float>(car.cells), width = static_cast<float>(kCarCellsWide);
    if (horizontal) {
        record.Position = {along, 0, cross};
        record.Scale = {length, 1, width};
    } else {
        record.Position = {cross, 0, along};
        record.Scale = {width, 1, length};
    }
    return record;
}

GamePlay::LevelData LevelRecord(const Layout& layout, const std::string& name, int movesBase)
{
    GamePlay::LevelData level;
    level.Name = name;
    level.PlaneScale = {static_cast<float>(layout.width), 1, static_cast<float>(layout.height)};
    std::vector<int> ids;
    for (const auto& car : layout.cars) {
        ids.push_back(static_cast<int>(level.CarData.size()));
        level.CarData.push_back(CarRecord(layout, car));
    }
    level.CarId = ids;
    for (const auto& block : layout.blocks) level.WallData.push_back(CellCentre(layout, block));
    for (std::size_t w = 0; w < layout.walkways.size(); ++w) {
        std::vector<Float_Vector> points;
        for (const auto& cell : layout.walkways[w]) points.push_back(CellCentre(layout, cell));
        if (w == 0) {
            level.MovingObstaclePath = points;
        } else {
            // Walkways after the first are joined end to end, and the counts tell where each
            // stops: walkways of 4, 3 and 5 points give a path of 4, then 8 joined points with
            // counts 3 and 5.
            level.MovingObstaclePaths.insert(level.MovingObstaclePaths.end(), points.begin(), points.end());
            if (!level.MovingObstaclePathsCount) level.MovingObstaclePathsCount.emplace();
            level.MovingObstaclePathsCount->push_back(static_cast<int>(points.size()));
        }
    }
    level.ChallengeTimeMultiplier = movesBase;
    return level;
}

GamePlay::UnblockCarChallengeData UnblockRecord(const Layout& layout, int marked, std::vector<GamePlay::HintData> hints)
{
    GamePlay::UnblockCarChallengeData challenge;
    challenge.PlaneScale = {static_cast<float>(layout.width), 1, static_cast<float>(layout.height)};
    // Cars keep their order, as marked and the hints refer to them by index.
    for (const auto& car : layout.cars) challenge.CarData.push_back(CarRecord(layout, car));
    challenge.trueCarIndex = marked;
    challenge.hintDataList = std::move(hints);
    return challenge;
}

std::vector<CellPoint> CarCells(const CellCar& car)
{
    std::vector<CellPoint> cells;
    // Runs along the car first, then across, so the first and last cells are opposite corners;
    // Turned relies on that to find the turned car's low corner.
    for (int a = car.start; a < car.start + car.cells; ++a)
        for (int c = car.lane; c < car.lane + kCarCellsWide; ++c)
            cells.push_back(car.axis == Axis::X ? CellPoint{a, c} : CellPoint{c, a});
    return cells;
}

}  // namespace levels
