#pragma once
// The templates of the boss challenge offer and of the boss-defeated popup.
namespace engine {
class GameObject;
}

namespace Screens {

void BuildBossChallengeStartPopup(engine::GameObject& root);
void BuildBossChallengeCompletePopup(engine::GameObject& root);

}  // namespace Screens
