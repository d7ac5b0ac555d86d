#pragma once
// What lies ahead of a car in the lot, read the way the game reads it (three rays from the car's
// footprint along its centre line and long sides), and where the pedestrians walk relative to it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/Bounds.h"
#include "play/SwipeDirection.h"

namespace GamePlay {
class LevelGenerator;
class VehicleController;
}  // namespace GamePlay

namespace autoplay {

struct CarWay {
    bool leaves = false;   // all three rays reach the road: the car would leave the lot
    float travel = 0.f;    // how far its front goes before it meets what stops it, or the road
    engine::Bounds sweep;  // the ground it passes over in the lot, its own place included
};

// A car that stands in the lot: neither leaving nor gone.
bool InTheLot(const GamePlay::VehicleController& car);
std::vector<GamePlay::VehicleController*> CarsInTheLot(const GamePlay::LevelGenerator& generator);
// The car of that object name, while it stands in the lot.
GamePlay::VehicleController* CarInTheLot(const GamePlay::LevelGenerator& generator, const std::string& name);

// The two swipes along the car's axis.
std::array<GamePlay::SwipeDirection, 2> SwipesAlong(const GamePlay::VehicleController& car);
// None when the car has no collider or the swipe is across its axis.
std::optional<CarWay> WayOf(const GamePlay::VehicleController& car, GamePlay::SwipeDirection direction);

// The bodies of the pedestrians still walking (the thrown one no longer counts).
std::vector<engine::Bounds> WalkingPedestrians();
// Whether a body comes within `margin` of the area, on the ground (x and z).
bool AnyNear(const std::vector<engine::Bounds>& bodies, const engine::Bounds& area, float margin);
// Whether a walking pedestrian's path runs across the car's lane: only then can the car ever
// meet one, whatever stands between them now.
bool LaneCrossesAWalk(const GamePlay::VehicleController& car);
// Whether a body's centre lies in the area, well inside its width: a car passing over the area
// cannot miss it.
bool AnySquarelyIn(const std::vector<engine::Bounds>& bodies, const engine::Bounds& area);

}  // namespace autoplay
