#pragma once
// The in-level rules that involve more than one car: which swipes apply, the drive along the road
// ring to the exit, the bounce and the tilt of what was hit, the end of a level, restart and next.
#include <utility>
#include <vector>

#include "platform/scene/SingletonComponent.h"
#include "platform/routine/Routine.h"
#include "play/SwipeDirection.h"
#include "play/VehicleController.h"

namespace GamePlay {

class GamePlayManager : public engine::SingletonComponent<GamePlayManager> {
public:
    void MoveVehicle(VehicleController& car, SwipeDirection swipe);

    static engine::Vec3 Get_OffSet(float halfLength);
    static engine::Vec3 Set_TargetPos_X_Or_Z(engine::Vec3 target, const engine::Vec3& carPos);
    static float Calculate_InParking_Speed(float distance);
    float Calculate_Speed_ExitPath(int n) const;
    static engine::Vec3 Get_Direction_Vector(SwipeDirection swipe);

    void Start_Exit_Car(VehicleController& car, bool isReverse);
    engine::Routine Exit_Car(engine::Ref<VehicleController> car, bool isReverse);
    void Check_Barricade_Arm(const engine::Vec3& carPos) const;
    static engine::Vec3 Road_Center_Position_For_Car(const VehicleController& car);
    static engine::Vec3 Reverse_Move_Turn_Pos(const VehicleController& car);
    static float Rotate_To(const VehicleController& car);
    static bool Check_Behind_Point(const engine::Vec3& point, const VehicleController& car);
    // The first path point of a drive: the nearest one ahead of the car within 500; -1 for none.
    static int Route_Start_Index(const std::vector<engine::Vec3>& points, const VehicleController& car);

    void Do_Shake(VehicleController& car, SwipeDirection swipe, bool isCollidedObjMove);
    void CollidedObjectMove(VehicleController& car, SwipeDirection swipe);
    static std::vector<engine::GameObject*> Check_Other_CollidedObject(const engine::Vec3& direction,
                                                                       engine::GameObject& carObject);
    static std::vector<engine::Vec3> Get_Object_CornerPos(const engine::GameObject& object);
    void Do_Rotate(engine::GameObject& object, SwipeDirection swipe, bool isEmojiShow);
    static std::pair<float, float> Get_Rotation(const engine::GameObject& object, SwipeDirection swipe);
    void Set_Emoji_For_Car(engine::GameObject& car, EmojiCarType kind);

    static bool Is_GameComplete(const VehicleController& car);
    engine::Routine LevelComplete();
    static void Reset_Level();
    static void Next_Level();
    void ResetLevelInGamePlay();
    static bool CanPressAnyButtonIn_GamePlay();
    static bool Is_Move_Available();
    static void Check_For_Stop_CarEngine_Sound(const VehicleController& car);
    static engine::Vec3 Get_Reverse_Position(const engine::Vec3& position);
    static engine::Vec3 Get_Boy_ThrowForceVector();
};

}  // namespace GamePlay
