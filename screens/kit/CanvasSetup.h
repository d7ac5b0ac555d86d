#pragma once
// Every screen is laid out at the 540 x 960 reference and scaled to the window: a tall phone
// keeps everything, a wider window grows the margins.
namespace engine::ui {
class CanvasScaler;
class RectTransform;
}  // namespace engine::ui

namespace Screens::Kit {

// Gives the interface root its canvas (if it has none) and the reference scaling.
engine::ui::CanvasScaler& SetUpCanvas(engine::ui::RectTransform& root);

}  // namespace Screens::Kit
