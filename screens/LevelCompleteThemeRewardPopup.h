#pragma once
// The templates of the two level-end popups of every eighth completion: a road or trail theme
// for a video, or coins for a video when every theme of the due type is owned.
namespace engine {
class GameObject;
}

namespace Screens {

void BuildLevelCompleteThemeRewardPopup(engine::GameObject& root);
void BuildLevelCompleteThemeNotAvailablePopup(engine::GameObject& root);

}  // namespace Screens
