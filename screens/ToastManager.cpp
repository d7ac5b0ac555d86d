/*
 * Exposes, by name, the operation that destroys the toast's whole object, not just this component.
 */
#include "screens/ToastManager.h"

#include "platform/scene/GameObject.h"

namespace Screens {

void ToastManager::Awake()
{
    Expose("Complete_Toast_Animation", [this] { Complete_Toast_Animation(); });
}

void ToastManager::Complete_Toast_Animation() { engine::Destroy(&gameObject()); }

}  // namespace Screens
