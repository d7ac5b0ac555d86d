#pragma once
// Marks a scene object as static scenery: it never moves during play, so the renderer may merge
// its mesh with others (see MeshCombiner) and keep the result.
#include "platform/scene/Component.h"

namespace engine {

class StaticObject : public Component {
public:
    // Adds the mark once; marking twice changes nothing.
    static void Mark(GameObject& object);
    static bool IsStatic(const GameObject& object);
};

}  // namespace engine
