#pragma once
// Operations an animation's events call at its end: stop the animator, hide the object or
// remove it.
#include "platform/scene/Component.h"

namespace Screens {

class GeneralAnimEvents : public engine::Component {
public:
    void Awake() override;
    void Disable_Animator_Component();
    void Disable_This_Object();
    void Destroy_This_Object();
};

}  // namespace Screens
