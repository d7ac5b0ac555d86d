#include "tools/levels/BoardBuild.h"

#include <cmath>

#include "tools/levels/Units.h"

namespace levels {
namespace {

using GamePlay::Float_Vector;

Box LotOf(const Float_Vector& planeScale, float marginCells)
{
    const int halfX = ToTicks((planeScale.x + marginCells) * geo::kCell / 2);
    const int halfZ = ToTicks((planeScale.z + marginCells) * geo::kCell / 2);
    return {-halfX, halfX, -halfZ, halfZ};
}

Box BlockAt(int x, int z) { return {x - kBlockHalfTicks, x + kBlockHalfTicks, z - kBlockHalfTicks, z + kBlockHalfTicks}; }

BoardCar CarFrom(const GamePlay::CarDataNew& data, int number, int mirror)
{
    BoardCar car;
    const bool horizontal = IsHorizontal(data.Scale);
    car.axis = horizontal ? Axis::X : Axis::Z;
    car.cells = CarCellsOf(data.Scale);
    const int x = mirror * ToTicks(data.Position.x);
    const int z = mirror * ToTicks(data.Position.z);
    car.lane = horizontal ? z : x;
    car.start = horizontal ? x : z;
    car.halfLength = CarHalfLengthTicks(car.cells);
    car.halfWidth = kCarHalfWidthTicks;
    car.number = number;
    return car;
}

}  // namespace

int CarCellsOf(const Float_Vector& scale)
{
    const double sum = std::nearbyint(static_cast<double>(scale.x) + static_cast<double>(scale.z));
    const int kind = static_cast<int>(sum) - 5;
    return kind == 2 ? 5 : kind == 1 ? 4 : 3;
}

bool IsHorizontal(const Float_Vector& scale) { return scale.x > scale.z; }

Board BoardFromLevel(const GamePlay::LevelData& level, Rotation rotation)
{
    const int mirror = rotation == Rotation::Mirrored ? -1 : 1;
    Board board;
    board.goal = Goal::ClearLot;
    board.lot = LotOf(level.PlaneScale, 0);
    for (std::size_t i = 0; i < level.CarData.size(); ++i) {
        const int number = level.CarId && i < level.CarId->size() ? (*level.CarId)[i] : static_cast<int>(i);
        board.cars.push_back(CarFrom(level.CarData[i], number, mirror));
    }
    for (const auto& wall : level.WallData) board.blocks.push_back(BlockAt(mirror * ToTicks(wall.x), mirror * ToTicks(wall.z)));
    // A pedestrian keeps to the cells its path runs through.
    const auto walkCell = [&](const Float_Vector& point) {
        const int x = mirror * ToTicks(point.x), z = mirror * ToTicks(point.z), half = kCellTicks / 2;
        board.walkways.push_back({x - half, x + half, z - half, z + half});
    };
    for (const auto& point : level.MovingObstaclePath) walkCell(point);
    for (const auto& point : level.MovingObstaclePaths) walkCell(point);
    return board;
}

Box UnblockInnerArea(const Box& lot)
{
    const int margin = kCellTicks / 2;
    return {lot.minX + margin, lot.maxX - margin, lot.minZ + margin, lot.maxZ - margin};
}

Board BoardFromUnblock(const GamePlay::UnblockCarChallengeData& challenge)
{
    Board board;
    board.goal = Goal::FreeMarkedCar;
    board.lot = LotOf(challenge.PlaneScale, 1);
    for (std::size_t i = 0; i < challenge.CarData.size(); ++i)
        board.cars.push_back(CarFrom(challenge.CarData[i], static_cast<int>(i), 1));
    board.marked = challenge.trueCarIndex;

    // The closed ring of walls on the lot's edge, as Add_Wall lays it, and its four corners.
    const Box& lot = board.lot;
    const int cell = kCellTicks;
    std::vector<Box> ring;
    const int nx = (lot.maxX - lot.minX) / cell - 1;
    const int nz = (lot.maxZ - lot.minZ) / cell - 1;
    for (int i = 0; i < nx; ++i) ring.push_back(BlockAt(lot.minX + cell + cell * i, lot.minZ));
    for (int i = 0; i < nx; ++i) ring.push_back(BlockAt(lot.minX + cell + cell * i, lot.maxZ));
    for (int i = 0; i < nz; ++i) ring.push_back(BlockAt(lot.minX, lot.minZ + cell + cell * i));
    for (int i = 0; i < nz; ++i) ring.push_back(BlockAt(lot.maxX, lot.minZ + cell + cell * i));
    ring.push_back(BlockAt(lot.minX, lot.maxZ));
    ring.push_back(BlockAt(lot.maxX, lot.maxZ));
    ring.push_back(BlockAt(lot.minX, lot.minZ));
    ring.push_back(BlockAt(lot.maxX, lot.minZ));

    // CreatePath: the walls right of the centre level with the marked car go.
    const bool hasMarked = board.marked >= 0 && board.marked < static_cast<int>(challenge.CarData.size());
    const int z0 = hasMarked ? ToTicks(challenge.CarData[static_cast<std::size_t>(board.marked)].Position.z) : 0;
    const int reach = ToTicks(1.5f * geo::kCell);
    for (const Box& wall : ring) {
        const int x = (wall.minX + wall.maxX) / 2, z = (wall.minZ + wall.maxZ) / 2;
        if (hasMarked && z0 - reach < z && z < z0 + reach && x > 0) continue;
        board.blocks.push_back(wall);
    }
    return board;
}

}  // namespace levels
