/*
 * Start launches a coroutine that waits out the delay and merges once, so merged() returns 0 until
 * then.
 */
#include "screens/CombineMeshOnStart.h"

#include "platform/routine/RoutineScheduler.h"

namespace Screens {

void CombineMeshOnStart::Start() { StartCoroutine(Combine()); }

engine::Routine CombineMeshOnStart::Combine()
{
    co_await engine::WaitForSeconds(kDelaySeconds);
    // Marks the object static too.
    merged_ = engine::MeshCombiner::CombineChildren(gameObject(), mergedObjects);
}

}  // namespace Screens
