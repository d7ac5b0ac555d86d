#pragma once
// The coin counter and the coin flight as the interface root carries them: the counter at the
// top right (its press opens the free-coins offer), and the flight's source in the middle of the
// screen with the template of one flying coin.
namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace Screens {

inline constexpr const char* kFlyingCoinTemplate = "Prefab/FlyingCoin";

// Builds the counter under `canvas` and returns its object (the game manager's coinObj).
engine::GameObject& BuildCoinCounter(engine::ui::RectTransform& canvas);
// Builds the flight under `canvas`, flying to the counter's coin icon.
engine::GameObject& BuildCoinFlight(engine::ui::RectTransform& canvas, engine::GameObject& counter);
// The flying coin's template; safe to call again.
void RegisterCoinTemplates();

}  // namespace Screens
