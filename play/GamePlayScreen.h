#pragma once
// The templates of play: the in-level screen, the pointing hand of hints and tutorials, and the
// car emoji. Registers them with the engine and, given the game manager, points its template
// fields at them.
namespace Manager {
class GameManager;
}

namespace GamePlay {

inline constexpr const char* kGamePlayScreenTemplate = "Prefab/GamePlayScreen";
inline constexpr const char* kTutorialHandTemplate = "Prefab/TutorialHand";
inline constexpr const char* kUpEmojiTemplate = "Prefab/UpEmoji";

void RegisterPlayTemplates(Manager::GameManager* manager);

}  // namespace GamePlay
