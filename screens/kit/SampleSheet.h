#pragma once
// Pages that show every piece of the kit at the reference size, to look at them all at once
// (`vornique-tool kit`) and to check them in tests: 0 the icons and the buttons in each state,
// 1 a popup frame with switches, bars, the coin counter and a toast, 2 a celebration popup with
// its ribbon, stars, confetti, the emoji faces and the pointing hand.
namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace Screens::Kit {

inline constexpr int kSampleSheetPages = 3;

// Builds the page under `canvas` (a root canvas set up by SetUpCanvas) and returns its root.
engine::GameObject& BuildSampleSheet(engine::ui::RectTransform& canvas, int page);

}  // namespace Screens::Kit
