#pragma once
// Tweens of interface values, each bound to the component it drives so it dies with it.
//
//   _sliderAnim = ui::TweenValue(*timeSlider, 0.f, targetTime).Ease(tween::Ease::Linear);
//   ui::TweenGroupAlpha(*questionGroup, 0.f, 0.4f).OnComplete([&] { question.SetActive(false); });
#include "platform/tween/Tween.h"
#include "platform/ui/Color.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

tween::Tween TweenGroupAlpha(CanvasGroup& group, float endAlpha, float duration);
tween::Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration);
tween::Tween TweenColor(Graphic& graphic, Color end, float duration);
tween::Tween TweenAnchorPos(RectTransform& rect, Vec2 end, float duration);
tween::Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration);
tween::Tween TweenFillAmount(Image& image, float end, float duration);
// Raises the slider's onValueChanged at every step, as dragging it would.
tween::Tween TweenValue(Slider& slider, float end, float duration);

}  // namespace engine::ui
