#pragma once
// Placed on screens and popups: whether the coin counter shows while this one is open.
#include "platform/scene/Component.h"

namespace Screens {

class CoinShowHide : public engine::Component {
public:
    bool isShow = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CoinEnable();
    void Enable_Coin();
};

}  // namespace Screens
