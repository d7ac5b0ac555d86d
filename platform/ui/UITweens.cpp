/*
 * Builds tweens that drive one property of an interface component. Each function gives the tween a
 * getter and a setter that go through the component's own methods, plus the end value and
 * duration, then links it to that component. The caller gets the tween back and can chain easing
 * or callbacks onto it.
 */
#include "platform/ui/UITweens.h"

#include "platform/tween/ValueTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine::ui {

// The lambdas hold plain pointers: the link kills each tween before its component goes.

tween::Tween TweenGroupAlpha(CanvasGroup& group, float endAlpha, float duration)
{
    CanvasGroup* g = &group;
    return tween::To<float>([g] { return g->alpha(); }, [g](const float& a) { g->SetAlpha(a); }, endAlpha, duration).Link(group);
}

tween::Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration)
{
    Graphic* g = &graphic;
    // The getter and setter carry the whole colour although only an alpha is given as the target,
    // since Graphic is driven here through color() and SetColor().
    return tween::Fade([g] { return g->color(); }, [g](const Vec4& c) { g->SetColor(c); }, endAlpha, duration).Link(graphic);
}

tween::Tween TweenColor(Graphic& graphic, Color end, float duration)
{
    Graphic* g = &graphic;
    // The end colour brings its own alpha, so a caller that wants to keep the present opacity must
    // pass it in `end`.
    return tween::Color([g] { return g->color(); }, [g](const Vec4& c) { g->SetColor(c); }, end, duration).Link(graphic);
}

tween::Tween TweenAnchorPos(RectTransform& rect, Vec2 end, float duration)
{
    RectTransform* r = &rect;
    return tween::To<Vec2>([r] { return r->anchoredPosition(); }, [r](const Vec2& p) { r->SetAnchoredPosition(p); }, end,
                           duration)
        .Link(rect);
}

tween::Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration)
{
    RectTransform* r = &rect;
    return tween::To<Vec2>([r] { return r->sizeDelta(); }, [r](const Vec2& s) { r->SetSizeDelta(s); }, end, duration).Link(rect);
}

tween::Tween TweenFillAmount(Image& image, float end, float duration)
{
    Image* i = &image;
    return tween::To<float>([i] { return i->fillAmount(); }, [i](const float& f) { i->SetFillAmount(f); }, end, duration)
        .Link(image);
}

tween::Tween TweenValue(Slider& slider, float end, float duration)
{
    Slider* s = &slider;
    return tween::To<float>([s] { return s->value(); }, [s](const float& v) { s->SetValue(v); }, end, duration).Link(slider);
}

}  // namespace engine::ui
