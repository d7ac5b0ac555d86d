#pragma once
// The template of the level-complete coin reward popup.
namespace engine {
class GameObject;
}

namespace Screens {

void BuildLevelCompleteCoinRewardPopup(engine::GameObject& root);

}  // namespace Screens
