#pragma once
// The closed wall ring of an unblock challenge, and the gap that lets only the marked car out.
#include <string>

#include "platform/scene/SingletonComponent.h"

namespace GamePlay {

class UnblockCarAddWall : public engine::SingletonComponent<UnblockCarAddWall> {
public:
    float offSetInY = -4.f;
    // Template of the light laid across the gap, the marked car's way out; none: no light.
    std::string gapLight;

    void Add_Wall(engine::GameObject& lot);
    void AddCorner(engine::GameObject& lot);
    // Removes the right-hand walls level with the marked car, and lights the gap.
    void CreatePath();
};

}  // namespace GamePlay
