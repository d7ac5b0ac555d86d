#pragma once
// The canvases ads draw on: their own root canvases above everything the game draws, laid out
// in density-independent units (dp) on a 540 x 960 reference that fits inside the screen, so a
// 50 dp banner is 50 pixels on a 540 x 960 screen and scales with it.
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace engine::ads {

inline constexpr int kBannerSortingOrder = 31000;
inline constexpr int kFullScreenSortingOrder = 32000;
inline constexpr Vec2 kReferenceSize{540.f, 960.f};

// Screen pixels per dp: the reference fitted inside the screen.
float PixelsPerDp();
// The screen's size in dp.
Vec2 ScreenSizeDp();

// A root canvas kept across scene loads, at the given sorting order, scaled to dp.
ui::RectTransform& CreateAdCanvas(const std::string& name, int sortingOrder);

// Keeps its canvas's scale fitted to the screen as the window changes size.
class AdCanvasFit : public Component {
public:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};

}  // namespace engine::ads
