#include "screens/kit/CanvasSetup.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "screens/kit/Look.h"

namespace Screens::Kit {

engine::ui::CanvasScaler& SetUpCanvas(engine::ui::RectTransform& root)
{
    engine::GameObject& go = root.gameObject();
    if (!go.GetComponent<engine::ui::Canvas>()) go.AddComponent<engine::ui::Canvas>();
    auto* scaler = go.GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) scaler = &go.AddComponent<engine::ui::CanvasScaler>();
    scaler->scaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Size::Reference;
    // The whole reference always fits: a taller phone gets more height, a wider window more width.
    scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::Expand;
    return *scaler;
}

}  // namespace Screens::Kit
