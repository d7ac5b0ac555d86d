#include "tools/levels/Search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "tools/levels/Units.h"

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

Box Search::Stretch(int car, int position) const
{
    const auto& c = board_.cars[static_cast<std::size_t>(car)];
    const Box at = CarBox(c, position);
    const bool alongX = c.axis == Axis::X;
    int low = LotMinAlong(board_.lot, c.axis), high = LotMaxAlong(board_.lot, c.axis);
    for (const Box& block : board_.blocks) {
        if (!LaneTouches(car, block)) continue;
        const int blockMin = alongX ? block.minX : block.minZ, blockMax = alongX ? block.maxX : block.maxZ;
        if (blockMax <= (alongX ? at.minX : at.minZ)) low = std::max(low, blockMax);
        if (blockMin >= (alongX ? at.maxX : at.maxZ)) high = std::min(high, blockMin);
    }
    Box stretch = at;
    (alongX ? stretch.minX : stretch.minZ) = low;
    (alongX ? stretch.maxX : stretch.maxZ) = high;
    return stretch;
}

namespace {

bool Meet(const Box& a, const Box& b) { return a.minX <= b.maxX && b.minX <= a.maxX && a.minZ <= b.maxZ && b.minZ <= a.maxZ; }

}  // namespace

std::vector<std::vector<int>> Search::Parts(const Positions& positions) const
{
    std::vector<int> cars;
    for (int i = 0; i < count_; ++i)
        if (positions[static_cast<std::size_t>(i)] != kGone) cars.push_back(i);
    const std::size_t n = cars.size();

    // Where each car may ever stand, grown until it holds: a slide ends at a wall or at a car that
    // may stand ahead, so a car's ground reaches as far as the farthest of those within its
    // stretch. Past the last of them it can only leave, and a car that has left stands nowhere.
    std::vector<Box> stretch(n), ground(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int position = positions[static_cast<std::size_t>(cars[i])];
        stretch[i] = Stretch(cars[i], position);
        ground[i] = CarBox(board_.cars[static_cast<std::size_t>(cars[i])], position);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Axis axis = board_.cars[static_cast<std::size_t>(cars[i])].axis;
            const bool alongX = axis == Axis::X;
            int& groundMin = alongX ? ground[i].minX : ground[i].minZ;
            int& groundMax = alongX ? ground[i].maxX : ground[i].maxZ;
            const int stretchMin = alongX ? stretch[i].minX : stretch[i].minZ;
            const int stretchMax = alongX ? stretch[i].maxX : stretch[i].maxZ;
            // A wall ends the stretch short of the lot's edge: a slide that meets nothing else ends there.
            int farMin = stretchMin > LotMinAlong(board_.lot, axis) ? stretchMin : groundMin;
            int farMax = stretchMax < LotMaxAlong(board_.lot, axis) ? stretchMax : groundMax;
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i || !Meet(ground[j], stretch[i])) continue;
                farMin = std::min(farMin, alongX ? ground[j].minX : ground[j].minZ);
                farMax = std::max(farMax, alongX ? ground[j].maxX : ground[j].maxZ);
            }
            farMin = std::max(farMin, stretchMin);
            farMax = std::min(farMax, stretchMax);
            if (farMin < groundMin || farMax > groundMax) {
                groundMin = std::min(groundMin, farMin);
                groundMax = std::max(groundMax, farMax);
                grew = true;
            }
        }
    }

    // Two cars meet when either may stand where the other's stretch runs; touching counts, since a
    // ray along a face may meet it.
    std::vector<std::size_t> root(n);
    for (std::size_t i = 0; i < n; ++i) root[i] = i;
    const auto find = [&](std::size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (Meet(ground[i], stretch[j]) || Meet(ground[j], stretch[i])) root[find(i)] = find(j);
    std::vector<std::vector<int>> parts;
    std::vector<int> partOf(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        int& part = partOf[find(i)];
        if (part < 0) {
            part = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        parts[static_cast<std::size_t>(part)].push_back(cars[i]);
    }
    return parts;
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
    if (!result.Leaves()) {
        // A bump bounces: from where the car met its blocker it presses on, springs back and only
        // then settles, moving all the while, so a pedestrian within the bounce is hit.
        const int contact = result.position + swipe.sign * kSettleTicks;
        const int pressed = contact + swipe.sign * kBouncePressTicks;
        const int sprung = contact - swipe.sign * kBounceBackTicks;
        return CrossesWalkway(swipe.car, std::min({from, pressed, sprung}), std::max({from, pressed, sprung}));
    }
    // Leaving, the car runs on until its rear has passed the lot's edge.
    const auto& c = board_.cars[static_cast<std::size_t>(swipe.car)];
    const int beyond =
        swipe.sign > 0 ? LotMaxAlong(board_.lot, c.axis) + c.halfLength : LotMinAlong(board_.lot, c.axis) - c.halfLength;
    return CrossesWalkway(swipe.car, from, beyond);
}

void Search::TakeOffLeavers(Positions& positions, std::vector<Swipe>* leaves, int movedCar, int movedFrom) const
{
    // The cars to look at, as bits, on the stack for any shipped board: the solvers come here for
    // every state they reach.
    const std::size_t words = (static_cast<std::size_t>(count_) + 63) / 64;
    std::array<std::uint64_t, 4> few{};
    std::vector<std::uint64_t> many(words > few.size() ? words : 0, 0);
    const std::span<std::uint64_t> waiting = many.empty() ? std::span<std::uint64_t>(few.data(), words) : std::span(many);
    const auto wait = [&](int i) { waiting[static_cast<std::size_t>(i) / 64] |= std::uint64_t{1} << (i % 64); };
    const auto wake = [&](const Box& vacated) {
        for (int i = 0; i < count_; ++i)
            if (positions[static_cast<std::size_t>(i)] != kGone && LaneTouches(i, vacated)) wait(i);
    };
    // The lowest waiting car, taken off the list; -1 when none waits.
    const auto next = [&] {
        for (std::size_t w = 0; w < waiting.size(); ++w) {
            if (!waiting[w]) continue;
            const int bit = std::countr_zero(waiting[w]);
            waiting[w] &= waiting[w] - 1;
            return static_cast<int>(w * 64) + bit;
        }
        return -1;
    };
    if (movedCar < 0) {
        for (int i = 0; i < count_; ++i)
            if (positions[static_cast<std::size_t>(i)] != kGone) wait(i);
    } else {
        wake(CarBox(board_.cars[static_cast<std::size_t>(movedCar)], movedFrom));
    }
    for (int car = next(); car >= 0; car = next()) {
        const int from = positions[static_cast<std::size_t>(car)];
        if (from == kGone) continue;
        for (int sign : {-1, 1}) {
            if (!slider_.LeavesReliably(positions.data(), car, sign)) continue;
            SlideResult leaving;
            leaving.kind = SlideResult::Kind::Leave;
            if (CrossesWalkway({car, sign}, from, leaving)) continue;
            const Box vacated = CarBox(board_.cars[static_cast<std::size_t>(car)], from);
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
