/*
 * Holds the bonus arrow's arithmetic and motion, and the coin counter. The arrow swings between
 * the two ends of kArrowReach, and a caller can pass its x to MultiplierAt at each step.
 */
#include "screens/RewardSlider.h"

#include <cmath>
#include <memory>

#include "platform/tween/ValueTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace Screens {

// At 0 the value is 5.0015, so 5; at 65 it is 4.0012, so 4; at 66 it is 3.986, so 3. At the reach
// of 260 it is still just above 1. Further out it would fall to 0.
int MultiplierAt(float x)
{
    // Towards zero, as a cast does.
    return static_cast<int>(5.00153923034668 - 0.01539053482 * std::fabs(static_cast<double>(x)));
}

engine::tween::Tween SwingArrow(engine::ui::RectTransform& arrow, std::function<void()> onStep)
{
    const float y = arrow.anchoredPosition().y;
    arrow.SetAnchoredPosition({-kArrowReach, y});
    auto swing = engine::ui::TweenAnchorPos(arrow, {kArrowReach, y}, 0.7f)
                     .Ease(engine::tween::Ease::InOutSine)
                     .Loops(-1, engine::tween::LoopType::Yoyo);
    swing.OnUpdate(std::move(onStep));
    return swing;
}

engine::tween::Tween CountCoins(engine::ui::Text& text, int from, int to, float seconds)
{
    // Shared by both lambdas, which outlive this call.
    auto shown = std::make_shared<int>(from);
    engine::Ref<engine::ui::Text> label(&text);
    return engine::tween::To<int>([shown] { return *shown; },
                                  [shown, label](const int& value) {
                                      *shown = value;
                                      if (engine::ui::Text* t = label.get()) t->SetText("+" + std::to_string(value));
                                  },
                                  to, seconds)
        .Ease(engine::tween::Ease::Linear)
        .Link(text);
}

}  // namespace Screens
