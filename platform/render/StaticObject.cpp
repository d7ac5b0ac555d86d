/*
 * The component holds no data: its presence is the mark, so IsStatic just looks for it.
 */
#include "platform/render/StaticObject.h"

namespace engine {

void StaticObject::Mark(GameObject& object)
{
    if (!IsStatic(object)) object.AddComponent<StaticObject>();
}

bool StaticObject::IsStatic(const GameObject& object) { return object.GetComponent<StaticObject>() != nullptr; }

}  // namespace engine
