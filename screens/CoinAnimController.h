#pragma once
// The coin flight: 8 to 11 coins burst from this object's place and fly one after another into
// the counter's icon; when the last lands, "CoinWin" plays and the counter shows the new total.
#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/SingletonComponent.h"

namespace engine::ui {
class RectTransform;
}

namespace Screens {

class CoinAnimController : public engine::SingletonComponent<CoinAnimController> {
public:
    std::string coin;  // template of one flying coin, carrying a CoinMoveAnimation
    engine::Ref<engine::ui::RectTransform> target;
    std::vector<engine::Ref<engine::ui::RectTransform>> path;
    float scatterTime = 0.1f;
    float travelTime = 0.4f;
    // How far (reference units) the burst spreads the coins around their start.
    float scatterRadius = 70.f;

    void Awake() override;
    void Do_Animation();
    engine::Routine Anim();
};

}  // namespace Screens
