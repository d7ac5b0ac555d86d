#pragma once
// The level-file records. Keys are matched without regard to case; absent keys keep defaults.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/json/Record.h"

namespace GamePlay {

struct Float_Vector {
    float x = 0, y = 0, z = 0;

    static constexpr auto fields = engine::Fields(engine::Field("x", &Float_Vector::x), engine::Field("y", &Float_Vector::y),
                                                  engine::Field("z", &Float_Vector::z));
    friend bool operator==(const Float_Vector&, const Float_Vector&) = default;
};

struct CarDataNew {
    Float_Vector Position;
    // The car's footprint in cells: x across the lot's x axis, z along its z axis.
    Float_Vector Scale;

    static constexpr auto fields =
        engine::Fields(engine::Field("Position", &CarDataNew::Position), engine::Field("Scale", &CarDataNew::Scale));
};

struct LevelData {
    std::string Name;
    Float_Vector PlaneScale;
    std::vector<CarDataNew> CarData;
    std::optional<std::vector<int>> CarId;
    std::vector<Float_Vector> WallData;
    std::vector<Float_Vector> MovingObstaclePath;
    std::vector<Float_Vector> MovingObstaclePaths;
    std::optional<std::vector<int>> MovingObstaclePathsCount;
    int ChallengeTimeMultiplier = 0;

    static constexpr auto fields = engine::Fields(
        engine::Field("Name", &LevelData::Name), engine::Field("PlaneScale", &LevelData::PlaneScale),
        engine::Field("CarData", &LevelData::CarData), engine::Field("CarId", &LevelData::CarId),
        engine::Field("WallData", &LevelData::WallData), engine::Field("MovingObstaclePath", &LevelData::MovingObstaclePath),
        engine::Field("MovingObstaclePaths", &LevelData::MovingObstaclePaths),
        engine::Field("MovingObstaclePathsCount", &LevelData::MovingObstaclePathsCount),
        engine::Field("ChallengeTimeMultiplier", &LevelData::ChallengeTimeMultiplier));
};

struct HintData {
    // The car to move, by its number.
    int index = 0;
    // Negative: towards -x (horizontal car) or -z (vertical car); the size is the hinted distance.
    int direction = 0;

    static constexpr auto fields =
        engine::Fields(engine::Field("index", &HintData::index), engine::Field("direction", &HintData::direction));
};

struct UnblockCarChallengeData {
    Float_Vector PlaneScale;
    std::vector<CarDataNew> CarData;
    int trueCarIndex = 0;
    std::vector<HintData> hintDataList;

    static constexpr auto fields = engine::Fields(engine::Field("PlaneScale", &UnblockCarChallengeData::PlaneScale),
                                                  engine::Field("CarData", &UnblockCarChallengeData::CarData),
                                                  engine::Field("trueCarIndex", &UnblockCarChallengeData::trueCarIndex),
                                                  engine::Field("hintDataList", &UnblockCarChallengeData::hintDataList));
};

enum class RotateType { Default = 0, Reverse = 1 };
enum class CarType { X3 = 0, X4 = 1, X5 = 2 };
enum class VehicleOrientation { Horizontal = 0, Verticle = 1 };

inline engine::Vec3 ToVec3(const Float_Vector& v) { return {v.x, v.y, v.z}; }
inline Float_Vector ToFloatVector(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

// Footprint to length class: x + z rounded half to even, minus 5; 1 is X4, 2 is X5, else X3.
CarType CarTypeOf(const Float_Vector& footprint);
// Horizontal when the footprint is wider across x than along z.
VehicleOrientation OrientationOf(const Float_Vector& footprint);

}  // namespace GamePlay
