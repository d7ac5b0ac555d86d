#pragma once
// The closed wall ring of an unblock challenge, and the gap that lets only the marked car out.
#include "platform/scene/SingletonComponent.h"

namespace GamePlay {

class UnblockCarAddWall : public engine::SingletonComponent<UnblockCarAddWall> {
public:
    float offSetInY = -4.f;

    void Add_Wall(engine::GameObject& lot);
    void AddCorner(engine::GameObject& lot);
    // Removes the right-hand walls level with the marked car.
    void CreatePath();
};

}  // namespace GamePlay
