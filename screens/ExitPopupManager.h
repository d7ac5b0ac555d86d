#pragma once
// The quit confirmation the back key brings up on the home screen.
#include "platform/scene/Component.h"

namespace Screens {

class ExitPopupManager : public engine::Component {
public:
    void Exit_Yes_Button_Click();
    void Exit_No_Button_Click();
    void Destroy_Popup();
};

}  // namespace Screens
