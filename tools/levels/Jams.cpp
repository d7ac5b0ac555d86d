#include "tools/levels/Jams.h"

#include <algorithm>
#include <climits>

#include "tools/levels/Units.h"

namespace levels {
namespace {

// A jam while it is laid out, in cells that may run below zero; Done moves it to (0, 0).
class Builder {
public:
    int Car(Axis axis, int x, int z, int cells, int way)
    {
        CellCar car;
        car.axis = axis;
        car.cells = cells;
        car.lane = axis == Axis::X ? z : x;
        car.start = axis == Axis::X ? x : z;
        jam_.cars.push_back({car, way});
        return static_cast<int>(jam_.cars.size()) - 1;
    }
    int Across(int x, int z, int cells, int way) { return Car(Axis::X, x, z, cells, way); }
    int Upright(int x, int z, int cells, int way) { return Car(Axis::Z, x, z, cells, way); }
    void Wall(int x, int z) { jam_.walls.push_back({x, z}); }
    void Room(int x0, int z0, int x1, int z1)
    {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) jam_.room.push_back({x, z});
    }
    void Shifts(int shifts) { jam_.shifts = shifts; }
    void Trap(int car, int sign) { jam_.trap = Jam::Trap{car, sign}; }

    Jam Done()
    {
        int minX = INT_MAX, minZ = INT_MAX, maxX = INT_MIN, maxZ = INT_MIN;
        const auto cover = [&](CellPoint c) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z);
            maxZ = std::max(maxZ, c.z);
        };
        for (const auto& car : jam_.cars)
            for (const auto& c : CarCells(car.car)) cover(c);
        for (const auto& c : jam_.walls) cover(c);
        for (const auto& c : jam_.room) cover(c);
        for (auto& car : jam_.cars) {
            car.car.lane -= car.car.axis == Axis::X ? minZ : minX;
            car.car.start -= car.car.axis == Axis::X ? minX : minZ;
        }
        for (auto* cells : {&jam_.walls, &jam_.room})
            for (auto& c : *cells) c = {c.x - minX, c.z - minZ};
        jam_.width = maxX - minX + 1;
        jam_.height = maxZ - minZ + 1;
        return jam_;
    }

private:
    Jam jam_;
};

// A queue's row on the cells z = 0 and 1: a wall, the room, then the row's cars from x = 1 + room
// on. Returns where the row ends.
int LayRow(Builder& jam, const std::vector<int>& row, int room)
{
    jam.Wall(0, 0);
    jam.Room(1, 0, room, 1);
    int x = 1 + room;
    for (int cells : row) {
        jam.Across(x, 0, cells, 1);
        x += cells;
    }
    return x;
}

constexpr int kQueueRoom = 3;

}  // namespace

Jam KnotJam(int fourthLength)
{
    // Car 0 stands in car 2's way out, 2 in 3's, 3 in 1's and 1 in 0's; walls close their other
    // ways. Car 0 has two free cells behind it: once it has slid back into them, car 1 can go.
    Builder jam;
    jam.Across(3, 5, 3, 1);
    jam.Upright(4, 1, 4, 1);
    jam.Upright(6, 3, 4, -1);
    jam.Across(6, 1, fourthLength, -1);
    jam.Wall(0, 5);
    jam.Wall(6, 7);
    jam.Wall(6 + fourthLength, 1);
    jam.Wall(4, 0);
    jam.Room(1, 5, 2, 6);
    jam.Shifts(1);
    return jam.Done();
}

Jam QueueJam(const std::vector<int>& row, bool trap)
{
    Builder jam;
    const int end = LayRow(jam, row, kQueueRoom);
    // The key car under the far end of the row; with a trap it reaches down to the car it holds.
    const int key = trap ? 4 : 3;
    jam.Upright(end - 2, -key, key, 1);
    jam.Wall(end - 2, -key - 1);
    // The stopper across the row's way out, walled above, held below by a car the key car holds.
    jam.Upright(end, 0, 4, -1);
    jam.Wall(end, 4);
    jam.Across(end, -2, 3, -1);
    jam.Wall(end + 3, -2);
    if (trap) {
        // A car above the room can drop into it, onto a car the key car holds; the row cannot
        // slide past it then, and it has to go back up.
        jam.Across(1, -4, 4, 1);
        jam.Wall(0, -4);
        const int drop = jam.Upright(kQueueRoom - 1, 2, 3, -1);
        jam.Wall(kQueueRoom - 1, 5);
        jam.Trap(drop, -1);
    }
    jam.Shifts(static_cast<int>(row.size()));
    return jam.Done();
}

Jam DoubleQueueJam(const std::vector<int>& row, int column, bool trap)
{
    Builder jam;
    const int end = LayRow(jam, row, kQueueRoom);
    jam.Upright(end - 2, -6, 5, 1);
    jam.Wall(end - 2, -7);
    jam.Across(end, -6, 3, -1);
    jam.Wall(end + 3, -6);
    jam.Upright(end, -3, 5, -1);
    jam.Wall(end, 2);
    // Under the column's way out: a car held by one under the row's first car, which waits for
    // the row to leave.
    jam.Upright(4, -3, 3, 1);
    jam.Wall(4, -4);
    jam.Across(1, -2, 3, 1);
    jam.Wall(0, -2);
    // The column stands in the queue's room and must slide up into a room of its own.
    int z = 0;
    for (int car = 0; car < column; ++car, z += 3) jam.Upright(1, z, 3, -1);
    jam.Room(1, z, 2, z + 2);
    z += 3;
    if (trap) {
        // A lid on the column's room: it can drop into the room, which the column then lacks.
        jam.Trap(jam.Upright(1, z, 3, -1), -1);
        z += 3;
    }
    jam.Wall(1, z);
    jam.Shifts(static_cast<int>(row.size()) + column);
    return jam.Done();
}

Jam Turned(const Jam& jam, int turn)
{
    const bool swap = (turn & 4) != 0;
    const auto place = [&](CellPoint c) {
        if (turn & 1) c.x = jam.width - 1 - c.x;
        if (turn & 2) c.z = jam.height - 1 - c.z;
        if (swap) std::swap(c.x, c.z);
        return c;
    };
    Jam turned = jam;
    if (swap) std::swap(turned.width, turned.height);
    for (auto& car : turned.cars) {
        const auto cells = CarCells(car.car);
        CellPoint low = place(cells.front()), high = place(cells.back());
        if (low.x > high.x) std::swap(low.x, high.x);
        if (low.z > high.z) std::swap(low.z, high.z);
        const bool mirrored = car.car.axis == Axis::X ? (turn & 1) != 0 : (turn & 2) != 0;
        if (swap) car.car.axis = car.car.axis == Axis::X ? Axis::Z : Axis::X;
        car.car.lane = car.car.axis == Axis::X ? low.z : low.x;
        car.car.start = car.car.axis == Axis::X ? low.x : low.z;
        if (mirrored) car.way = -car.way;
    }
    if (turned.trap) {
        const auto& car = jam.cars[static_cast<std::size_t>(turned.trap->car)].car;
        if (car.axis == Axis::X ? (turn & 1) != 0 : (turn & 2) != 0) turned.trap->sign = -turned.trap->sign;
    }
    for (auto* cells : {&turned.walls, &turned.room})
        for (auto& c : *cells) c = place(c);
    return turned;
}

std::vector<CellPoint> WayCells(const CellCar& car, int sign, int width, int height)
{
    std::vector<CellPoint> cells;
    const int along = car.axis == Axis::X ? width : height;
    const int from = sign > 0 ? car.start + car.cells : 0;
    const int to = sign > 0 ? along : car.start;
    for (int a = from; a < to; ++a)
        for (int c = car.lane; c < car.lane + kCarCellsWide; ++c)
            cells.push_back(car.axis == Axis::X ? CellPoint{a, c} : CellPoint{c, a});
    return cells;
}

}  // namespace levels
