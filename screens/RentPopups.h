#pragma once
// The templates of the rent popups: the rent offer after a level, and the notice that a rent has
// run out with the offer to buy the theme.
namespace engine {
class GameObject;
}

namespace Screens {

void BuildLevelCompleteCarSceneRentPopup(engine::GameObject& root);
void BuildLevelCompleteCarSceneRentTimeFinishedPopup(engine::GameObject& root);

}  // namespace Screens
