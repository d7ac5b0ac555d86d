// Free-path rays on a parking lot: 36 cars in a grid, half of them turned, inside a ring of 24
// road pieces; each ray starts on a car's centre line or long side, as a swipe casts them.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace engine;

struct Lot {
    PhysicsWorld world;
    std::vector<ColliderId> cars;
    struct Ray {
        Vec3 origin, direction;
    };
    std::vector<Ray> rays;

    Lot()
    {
        // Cells of 20 x 20 on a lot from -60 to 60; a car is 8 wide and 18 long.
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) {
                const bool horizontal = (row + column) % 2 == 1;
                const Vec3 center{-50.f + 20.f * column, -4.f, -50.f + 20.f * row};
                const Quat turn = horizontal ? math::Euler(0, 90, 0) : math::Identity();
                cars.push_back(world.AddBox({OrientedBox{center, turn, {4, 2, 9}}, 8, false, 0}));
            }
        }
        // The road ring: six pieces of 20 on each side, 30 wide, just outside the lot.
        for (int i = 0; i < 6; ++i) {
            const float along = -50.f + 20.f * i;
            const Vec3 alongX{10, 0.5f, 15}, alongZ{15, 0.5f, 10};
            world.AddBox({OrientedBox{{along, -4, 75}, math::Identity(), alongX}, 0, false, 0});
            world.AddBox({OrientedBox{{along, -4, -75}, math::Identity(), alongX}, 0, false, 0});
            world.AddBox({OrientedBox{{75, -4, along}, math::Identity(), alongZ}, 0, false, 0});
            world.AddBox({OrientedBox{{-75, -4, along}, math::Identity(), alongZ}, 0, false, 0});
        }
        // 1,000 rays: every car, every direction, centre line and both sides in turn.
        const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int k = 0; k < 1000; ++k) {
            const Bounds b = world.bounds(cars[static_cast<std::size_t>(k) % cars.size()]);
            const Vec3 d = directions[k % 4];
            Vec3 origin = b.center;
            const int side = (k / 4) % 3;
            if (side > 0) {
                const bool alongX = d.x != 0;
                const float edge = side == 1 ? (alongX ? b.min().z : b.min().x) : (alongX ? b.max().z : b.max().x);
                (alongX ? origin.z : origin.x) = edge;
            }
            rays.push_back({origin, d});
        }
    }
};

void BM_ParkingLotClosestHit(benchmark::State& state)
{
    Lot lot;
    for (auto _ : state) {
        int hits = 0;
        for (const Lot::Ray& r : lot.rays) hits += lot.world.Raycast(r.origin, r.direction, 500.f) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lot.rays.size()));
}
BENCHMARK(BM_ParkingLotClosestHit);

void BM_ParkingLotAllHits(benchmark::State& state)
{
    Lot lot;
    for (auto _ : state) {
        std::size_t hits = 0;
        for (const Lot::Ray& r : lot.rays) hits += lot.world.RaycastAll(r.origin, r.direction, 500.f).size();
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lot.rays.size()));
}
BENCHMARK(BM_ParkingLotAllHits);

// One physics step with a car sliding through the exit trigger and a thrown figure in the air.
void BM_ParkingLotStep(benchmark::State& state)
{
    Lot lot;
    lot.world.AddBox({OrientedBox{{-75, -4, -90}, math::Identity(), {15, 5, 2}}, 0, true, 0});
    const ColliderId figure = lot.world.AddBox({OrientedBox{{0, 20, 0}, math::Identity(), {1, 2, 1}}, 0, false, 0});
    lot.world.AddBody(figure);
    const ColliderId car = lot.cars.front();
    float z = -80;
    for (auto _ : state) {
        z = z > -100 ? z - 0.5f : -80.f;
        lot.world.SetPose(car, {-75, -4, z}, math::Identity());
        lot.world.Step();
        benchmark::DoNotOptimize(lot.world.triggerEvents().size());
    }
}
BENCHMARK(BM_ParkingLotStep);

}  // namespace
