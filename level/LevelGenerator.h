#pragma once
// Turns one level file into a playable board, step by step across frames, and holds the board's
// shared data: the level record, the road ring's path points, the live cars, the board's
// rotation and the tutorial flags.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/ChallengeType.h"
#include "level/LevelData.h"
#include "platform/physics/Bounds.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SingletonComponent.h"

namespace engine {
class CameraFit;
}
namespace AddressableManager {
struct CarDataForSet;
}

namespace GamePlay {

class VehicleController;

class LevelGenerator : public engine::SingletonComponent<LevelGenerator> {
public:
    static constexpr float HalfUnit = 5.f;
    static constexpr float FullUnit = 10.f;
    static constexpr float OneAndHalfUnit = 15.f;
    static constexpr float CheckDistance = 11.f;

    // Scene references.
    engine::Ref<engine::CameraFit> cameraFit;
    engine::Ref<engine::GameObject> plane;
    engine::Ref<engine::GameObject> parkingSign, leftPart, rightPart, upperPart, lowerPart, lowerPartLeft, lowerPartRight;
    engine::Ref<engine::GameObject> blockPlane, fenceplane;
    engine::Ref<engine::GameObject> barricade;
    std::string collisionParticle;  // template path of the bump effect
    std::string markedCarBadge;     // template path of the badge over an unblock challenge's marked car
    engine::Ref<engine::GameObject> obstacleObjectParent, carObjectParent, movingObstacleParent, roadParent;

    // The board.
    LevelData _levelData;
    std::optional<UnblockCarChallengeData> _UnblockCarChallengeData;
    std::vector<engine::Vec3> _pathPoints;
    std::vector<engine::Ref<VehicleController>> vehicleControllers;
    RotateType rotateType = RotateType::Reverse;
    bool isTutorial = false;
    bool isHintTutorial = false;
    float _cameraHorizontalFov = 15.f;
    float offSetInY = -4.f;
    // How far the loading overlay widens the framing while it shows.
    float zoomSize = 3.5f;

    // Where level texts come from: the built-in resources, unless a tool or test reads files of its
    // own. Returns the text and the name of what was read, or none when there is nothing there.
    struct LevelText {
        std::string text;
        std::string file;
        bool found = true;
        std::string problem;  // why there is no text, when it is not found ("is a folder, ..."); empty for missing
    };
    using LevelTextSource = std::function<std::optional<LevelText>(const std::string& resourcePath)>;
    static inline LevelTextSource levelTextSource;
    // With a level text source that serves one file of one mode, every board is played in it.
    static inline std::optional<Manager::CurrentChallengeType> pinnedChallengeType;

    // What the construction selected and how far it got (for tools and tests).
    std::string selectedPath, selectedFile;
    int stepReached = 0;
    bool boardReady = false;  // the routine has reached its end
    engine::RoutineHandle construction;
    std::string failure;  // why a step outside the routine (a car's set-up) stopped the board

    void Start() override;

    engine::Routine Generate_Level();

    // Level selection.
    std::string DataPath() const;
    LevelData GetLevelData();
    static engine::Vec3 Get_Vector(const Float_Vector& v) { return ToVec3(v); }
    static Float_Vector Get_FloatVector(const engine::Vec3& v) { return ToFloatVector(v); }

    void SetCarData(engine::GameObject& car, const AddressableManager::CarDataForSet& request);
    void Set_Camera(const engine::Vec3& planeScale);
    void SetCameraAtEnd();
    float GetCameraSize() const;
    float GetDefaultCameraPosForLevel() const { return _cameraHorizontalFov; }
    void Lower_Part_Set_Up(float leftRoadX);
    void Clear_level();
    static void MakeStaticObjects(const std::vector<engine::GameObject*>& objects);
    static bool IsMoveAble(const engine::GameObject& object) { return object.CompareTag("Moveable"); }
    int CalculateReward() const;

    // Tutorials.
    void CheckForLevelTutorial();
    void CheckForUnlockChallengeTutorial();
    void UnlockCarGive_Hint();
    void UnlockCarRemoveHint();

    void Make_Collision_Effect(const engine::Vec3& position);
    engine::Vec3 Get_Barricade_Position() const;
    engine::Transform* Get_RoadParent() const { return roadParent ? &roadParent->transform() : nullptr; }
    engine::Transform* Get_CarParent() const { return carObjectParent ? &carObjectParent->transform() : nullptr; }
    engine::Bounds Get_PlaneBound() const;
    const std::vector<engine::Vec3>& Get_PathPoints() const { return _pathPoints; }
    int Get_Nearest_PathPoint_Index(const engine::Vec3& position) const;

    // Obstacles, walls and pedestrians.
    void Add_Obstacle(engine::GameObject& lot, const LevelData& levelData);
    static bool Is_Near_Boundary_Of_Plane(const engine::Bounds& bounds, const engine::Vec3& point);
    static bool Is_Near_Upper_Or_Lower_Line(float minz, float maxz, float wallPos);
    void Add_MovingObstacle(const std::vector<Float_Vector>& path);
    static std::vector<Float_Vector> Set_According_Single_Path(const std::vector<Float_Vector>& points);
    // The grouped paths of MovingObstaclePaths, split by MovingObstaclePathsCount.
    static std::vector<std::vector<Float_Vector>> Group_Paths(const LevelData& levelData, const std::string& file);

private:
    engine::Routine WaitForSpawners(bool cars, bool roads, bool environment);
};

}  // namespace GamePlay
