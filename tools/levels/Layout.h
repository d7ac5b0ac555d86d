#pragma once
// A board laid out in whole cells, as the generators make it, and its level-file records. Cell
// (0, 0) is the lower-left cell of the area the cars stand in; the lot is centred on the origin.
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "tools/levels/CellGrid.h"

namespace levels {

struct CellPoint {
    int x = 0, z = 0;

    friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

struct Layout {
    int width = 0;   // cells along x: PlaneScale.x
    int height = 0;  // cells along z: PlaneScale.z
    std::vector<CellCar> cars;
    std::vector<CellPoint> blocks;                 // walls and inner obstacles, one cell each
    std::vector<std::vector<CellPoint>> walkways;  // pedestrian paths, cells in walking order

    CellGrid Grid() const { return {width, height, cars}; }
};

// World x and z of a cell's centre.
GamePlay::Float_Vector CellCentre(const Layout& layout, CellPoint cell);
GamePlay::CarDataNew CarRecord(const Layout& layout, const CellCar& car);

// The first walkway goes to MovingObstaclePath, the others to MovingObstaclePaths with counts.
GamePlay::LevelData LevelRecord(const Layout& layout, const std::string& name, int movesBase);
GamePlay::UnblockCarChallengeData UnblockRecord(const Layout& layout, int marked, std::vector<GamePlay::HintData> hints);

// Which cells a car covers.
std::vector<CellPoint> CarCells(const CellCar& car);

}  // namespace levels
