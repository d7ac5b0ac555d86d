#pragma once
// On the toast: the toast's own animation ends by calling Complete_Toast_Animation, which
// removes the toast.
#include "platform/scene/Component.h"

namespace Screens {

class ToastManager : public engine::Component {
public:
    void Awake() override;
    void Complete_Toast_Animation();
};

}  // namespace Screens
