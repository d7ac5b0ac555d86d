/*
 * Awake exposes three clean-up operations by name so that animation events can call them; an
 * event's string must match the exposed name exactly. They act on the object this component sits
 * on, so it belongs beside the Animator.
 */
#include "screens/GeneralAnimEvents.h"

#include "platform/ui/Animator.h"

namespace Screens {

void GeneralAnimEvents::Awake()
{
    Expose("Disable_Animator_Component", [this] { Disable_Animator_Component(); });
    Expose("Disable_This_Object", [this] { Disable_This_Object(); });
    Expose("Destroy_This_Object", [this] { Destroy_This_Object(); });
}

void GeneralAnimEvents::Disable_Animator_Component()
{
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void GeneralAnimEvents::Disable_This_Object() { gameObject().SetActive(false); }

void GeneralAnimEvents::Destroy_This_Object() { engine::Destroy(&gameObject()); }

}  // namespace Screens
