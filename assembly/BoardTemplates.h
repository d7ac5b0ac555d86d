#pragma once
// The board's templates (cars, road pieces, walls, obstacles, pedestrians, trails, lamps, the
// bump effect and the spawner carrier), their entries in the asset catalogue, and the models
// and pictures they show. Call after the content catalogue has been loaded.
#include <string>

namespace GamePlay {

namespace Templates {
inline constexpr const char* kSpawner = "Prefab/Spawner";
inline constexpr const char* kSpawnerLabel = "Spawner";
inline const std::string kCar[3] = {"Prefab/Car/X3", "Prefab/Car/X4", "Prefab/Car/X5"};
inline const std::string kRoad[3] = {"Prefab/Road/Straight", "Prefab/Road/Corner", "Prefab/Road/ExitCorner"};
inline constexpr const char* kWall = "Prefab/Wall";
inline constexpr const char* kWallCorner = "Prefab/WallCorner";
inline constexpr const char* kLamp = "Prefab/Lamp";
inline constexpr const char* kCollisionParticle = "Prefab/CollisionParticle";
inline constexpr const char* kRoadArrow = "Prefab/Road/Arrow";
inline constexpr const char* kMarkedCarBadge = "Prefab/MarkedCarBadge";
inline constexpr const char* kGapLight = "Prefab/GapLight";
std::string Obstacle(int kind);
std::string Charecter(int theme);
std::string Trail(int theme);
}  // namespace Templates

// The pedestrians' layer: free-path rays and the picking ray pass through figures, so a car that
// slides into one touches it.
inline constexpr int kPedestrianLayer = 2;  // "Ignore Raycast"

void RegisterBoardTemplates();

}  // namespace GamePlay
