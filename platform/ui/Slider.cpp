/*
 * Holds a number between two limits and mirrors it in the anchors of a fill and a handle, or in a
 * filled image's amount. Every change of value goes through Set, which clamps, stores, updates the
 * visuals and then raises the event. Pointer input takes the same route once it is turned into a
 * fraction of the track, and changing a limit or the whole-number mode sends the present value
 * through Set again.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine::ui {

float Slider::Clamped(float v) const
{
    // std::clamp needs its low bound not above its high one, so the limits are sorted first.
    // Rounding afterwards stays in range because whole-number mode rounds the limits too.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify)
{
    const float next = Clamped(v);
    const bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v)
{
    min_ = wholeNumbers_ ? std::round(v) : v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v)
{
    max_ = wholeNumbers_ ? std::round(v) : v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v)
{
    wholeNumbers_ = v;
    if (v) {
        min_ = std::round(min_);
        max_ = std::round(max_);
    }
    Set(value_, true);
}

void Slider::SetDirection(Direction d)
{
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const
{
    // Equal limits would divide by zero. Swapped limits still work, as both differences change
    // sign.
    if (min_ == max_) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f)); }

void Slider::UpdateVisuals()
{
    const float n = normalizedValue();
    const int i = axis();
    if (RectTransform* fill = fillRect.get()) {
        auto* image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            Vec2 lo{0.f}, hi{1.f};
            // At n = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed; the
            // other axis stays fully stretched.
            if (reversed()) lo[i] = 1.f - n;
            else hi[i] = n;
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo{0.f}, hi{1.f};
        lo[i] = hi[i] = reversed() ? 1.f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::SetFromPointer(Vec2 screenPoint)
{
    // The track the fill or handle moves along; the slider itself when it has neither.
    RectTransform* track = &RectTransform::Of(gameObject());
    if (RectTransform* h = handleRect.get(); h && h->parentRect()) track = h->parentRect();
    else if (RectTransform* f = fillRect.get(); f && f->parentRect()) track = f->parentRect();
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint, local)) return;
    const Rect r = track->rect();
    const int i = axis();
    if (r.size()[i] <= 0.f) return;
    // On a track 200 long with a centred pivot, local 50 gives (50 + 100) / 200 = 0.75, which
    // becomes 0.25 when reversed.
    float n = std::clamp((local[i] - r.min()[i]) / r.size()[i], 0.f, 1.f);
    if (reversed()) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData& e)
{
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
