#include "themes/CarThemeColours.h"

#include <cmath>
#include <limits>

namespace ThemeSelection {

Contact Touching(const CarFootprint& a, const CarFootprint& b, float gap)
{
    // Negative: the footprints overlap along that axis.
    const float dx = std::fabs(a.centre.x - b.centre.x) - (a.half.x + b.half.x);
    const float dz = std::fabs(a.centre.y - b.centre.y) - (a.half.y + b.half.y);
    if (dx > gap || dz > gap) return Contact::None;
    // A shared stretch of edge at least a unit long makes them neighbours side by side.
    return (dx <= gap && dz < -1.f) || (dz <= gap && dx < -1.f) ? Contact::Side : Contact::Corner;
}

std::vector<int> ColourCars(const std::vector<CarFootprint>& cars, int colours)
{
    std::vector<int> chosen;
    if (colours <= 0) return chosen;
    const std::size_t n = cars.size();
    std::vector<std::vector<std::pair<std::size_t, Contact>>> neighbours(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (const Contact contact = Touching(cars[i], cars[j]); contact != Contact::None) {
                neighbours[i].push_back({j, contact});
                neighbours[j].push_back({i, contact});
            }
    // A colour's cost for car i among the neighbours already coloured: a side contact outweighs
    // any number of corners.
    constexpr int kSide = 1000;
    auto cost = [&](std::size_t i, int k, bool all) {
        int total = 0;
        for (const auto& [j, contact] : neighbours[i])
            if ((all || j < i) && chosen[j] == k) total += contact == Contact::Side ? kSide : 1;
        return total;
    };
    // Cheapest colour for car i, its own turn first, then the ones after it.
    auto best = [&](std::size_t i, bool all) {
        const int turn = static_cast<int>(i % static_cast<std::size_t>(colours));
        int pick = turn, lowest = std::numeric_limits<int>::max();
        for (int step = 0; step < colours && lowest > 0; ++step) {
            const int k = (turn + step) % colours;
            if (const int c = cost(i, k, all); c < lowest) {
                lowest = c;
                pick = k;
            }
        }
        return pick;
    };
    chosen.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) chosen[i] = best(i, false);
    // Where a car still meets its colour beside it, look again at all its neighbours, a few rounds.
    for (int round = 0; round < 4; ++round) {
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (cost(i, chosen[i], true) < kSide) continue;
            const int pick = best(i, true);
            if (cost(i, pick, true) < cost(i, chosen[i], true)) {
                chosen[i] = pick;
                changed = true;
            }
        }
        if (!changed) break;
    }
    return chosen;
}

}  // namespace ThemeSelection
