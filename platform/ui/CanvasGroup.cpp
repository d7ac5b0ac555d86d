/*
 * Combines the groups over an object by walking from it up through its parents. The three queries
 * share that walk and start from 1 or true, so an object under no group is opaque, interactable
 * and blocks raycasts.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.f, 1.f); }

namespace {
// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit)
{
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* group = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, its ignoreParentGroups included.
        if (!group || !group->enabled()) continue;
        visit(*group);
        // Stops after the visit, so the group's own value still counts: 0.5 here under a 0.2
        // parent gives 0.5.
        if (group->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object)
{
    float a = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object)
{
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object)
{
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine::ui
