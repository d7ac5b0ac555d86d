#pragma once
// The template of the game-over popup.
namespace engine {
class GameObject;
}

namespace Screens {

void BuildGameOverPopup(engine::GameObject& root);

}  // namespace Screens
