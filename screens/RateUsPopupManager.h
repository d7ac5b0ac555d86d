#pragma once
// The rating request: the store page for a rating, or later.
#include "platform/scene/Component.h"

namespace Screens {

class RateUsPopupManager : public engine::Component {
public:
    void Rate_Us_Button_Click();
    void Close_Popup_Click();
    void Destroy_Popup();
};

}  // namespace Screens
