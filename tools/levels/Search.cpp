#include "tools/levels/Search.h"

#include <algorithm>
#include <set>

namespace levels {

Search::Search(const Board& board) : board_(board), slider_(board), count_(static_cast<int>(board.cars.size())) {}

void Search::ToRow(const Positions& positions, std::vector<Cell>& row)
{
    row.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        row[i] = positions[i] == kGone ? StateTable::kGoneCell : static_cast<Cell>(positions[i]);
}

void Search::FromRow(const Cell* row, Positions& positions) const
{
    positions.resize(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) positions[static_cast<std::size_t>(i)] = row[i] == StateTable::kGoneCell ? kGone : row[i];
}

bool Search::AllGone(const Positions& positions)
{
    for (int p : positions)
        if (p != kGone) return false;
    return true;
}

bool Search::LaneTouches(int car, const Box& box) const
{
    const auto& c = board_.cars[static_cast<std::size_t>(car)];
    const int crossMin = c.axis == Axis::X ? box.minZ : box.minX;
    const int crossMax = c.axis == Axis::X ? box.maxZ : box.maxX;
    return crossMax >= c.lane - c.halfWidth && crossMin <= c.lane + c.halfWidth;
}

bool Search::CrossesWalkway(int car, int from, int to) const
{
    if (board_.walkways.empty()) return false;
    const auto& c = board_.cars[static_cast<std::size_t>(car)];
    Box swept = CarBox(c, std::min(from, to));
    const Box end = CarBox(c, std::max(from, to));
    swept.maxX = end.maxX;
    swept.maxZ = end.maxZ;
    for (const Box& walk : board_.walkways)
        if (swept.minX < walk.maxX && swept.maxX > walk.minX && swept.minZ < walk.maxZ && swept.maxZ > walk.minZ) return true;
    return false;
}

bool Search::CrossesWalkway(const Swipe& swipe, int from, const SlideResult& result) const
{
    if (!result.Leaves()) return CrossesWalkway(swipe.car, from, result.position);
    // Leaving, the car runs on until its rear has passed the lot's edge.
    const auto& c = board_.cars[static_cast<std::size_t>(swipe.car)];
    const int beyond =
        swipe.sign > 0 ? LotMaxAlong(board_.lot, c.axis) + c.halfLength : LotMinAlong(board_.lot, c.axis) - c.halfLength;
    return CrossesWalkway(swipe.car, from, beyond);
}

void Search::TakeOffLeavers(Positions& positions, std::vector<Swipe>* leaves, int movedCar, int movedFrom) const
{
    std::set<int> waiting;
    const auto wake = [&](const Box& vacated) {
        for (int i = 0; i < count_; ++i)
            if (positions[static_cast<std::size_t>(i)] != kGone && LaneTouches(i, vacated)) waiting.insert(i);
    };
    if (movedCar < 0) {
        for (int i = 0; i < count_; ++i)
            if (positions[static_cast<std::size_t>(i)] != kGone) waiting.insert(i);
    } else {
        wake(CarBox(board_.cars[static_cast<std::size_t>(movedCar)], movedFrom));
    }
    while (!waiting.empty()) {
        const int car = *waiting.begin();
        waiting.erase(waiting.begin());
        if (positions[static_cast<std::size_t>(car)] == kGone) continue;
        for (int sign : {-1, 1}) {
            const SlideResult result = slider_.Slide(positions, car, sign);
            if (!result.Leaves() || !result.Reliable()) continue;
            if (CrossesWalkway({car, sign}, positions[static_cast<std::size_t>(car)], result)) continue;
            const Box vacated = CarBox(board_.cars[static_cast<std::size_t>(car)], positions[static_cast<std::size_t>(car)]);
            positions[static_cast<std::size_t>(car)] = kGone;
            if (leaves) leaves->push_back({car, sign});
            wake(vacated);
            break;
        }
    }
}

void Search::Moves(const Positions& positions, std::vector<Move>& moves) const
{
    moves.clear();
    for (int car = 0; car < count_; ++car) {
        if (positions[static_cast<std::size_t>(car)] == kGone) continue;
        for (int sign : {-1, 1}) {
            const SlideResult result = slider_.Slide(positions, car, sign);
            if (!result.Reliable()) continue;
            const int from = positions[static_cast<std::size_t>(car)];
            if (!result.Leaves() && result.position == from) continue;
            if (CrossesWalkway({car, sign}, from, result)) continue;
            moves.push_back({{car, sign}, result});
        }
    }
}

}  // namespace levels
