/*
 * Builds the root canvases for ads and keeps them scaled in dp. CreateAdCanvas puts a scaler and
 * an AdCanvasFit on one object, and the fit then copies PixelsPerDp into the scaler on each
 * update.
 */
#include "platform/ads/AdCanvas.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace engine::ads {

float PixelsPerDp()
{
    const float w = static_cast<float>(std::max(Screen::width(), 1));
    const float h = static_cast<float>(std::max(Screen::height(), 1));
    // The smaller ratio keeps the whole reference on screen: 1080 x 2400 gives min(2, 2.5) = 2, so
    // that screen measures 540 x 1200 dp.
    return std::min(w / kReferenceSize.x, h / kReferenceSize.y);
}

Vec2 ScreenSizeDp() { return Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / PixelsPerDp(); }

ui::RectTransform& CreateAdCanvas(const std::string& name, int sortingOrder)
{
    ui::RectTransform& rect = ui::CreateElement(name);
    GameObject& root = rect.gameObject();
    DontDestroyOnLoad(root);
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.scaleMode = ui::CanvasScaler::ScaleMode::ConstantPixelSize;
    // Apply looks for the scaler on its own object, so the scaler is added first.
    root.AddComponent<AdCanvasFit>();
    root.AddComponent<ui::Canvas>().sortingOrder = sortingOrder;
    return rect;
}

void AdCanvasFit::Apply()
{
    if (auto* scaler = GetComponent<ui::CanvasScaler>()) scaler->scaleFactor = PixelsPerDp();
}

}  // namespace engine::ads
