#pragma once
// The splash's look: the Vornique wordmark under its car on a sky that deepens downwards. The
// car drives in, the word pops, and the whole splash fades just before it closes.
namespace engine::ui {
class RectTransform;
}

namespace Screens {

// Builds the look under `splash`, which fills the screen; `closesAfter` is when the splash
// closes by itself, so its fade ends then.
void BuildSplashLook(engine::ui::RectTransform& splash, float closesAfter);

}  // namespace Screens
