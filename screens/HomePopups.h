#pragma once
// The templates of the popups around play: settings, the quit confirmation, the rating
// request, free coins and the hint offer.
namespace engine {
class GameObject;
}

namespace Screens {

void BuildSettingPopup(engine::GameObject& root);
void BuildExitPopup(engine::GameObject& root);
void BuildRateUsPopup(engine::GameObject& root);
void BuildFreeCoinsPopup(engine::GameObject& root);
void BuildHintBuyPopup(engine::GameObject& root);

}  // namespace Screens
