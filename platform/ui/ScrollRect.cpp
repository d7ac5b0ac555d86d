/*
 * Moves a content rectangle by writing its anchored position, driven by pointer drags, by a
 * per-frame step after release and by normalized positions that callers set. Bounds are measured
 * in the view's local space; dragging and the frame step ask CalculateOffset how far the content
 * has left a gap at an edge. OnBeginDrag records a start that OnDrag works from, while LateUpdate
 * turns the movement into velocity and spends it once the drag has ended. NotifyIfMoved raises the
 * event when the position differs from the last one reported.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// How far content dragged `over` past the edge actually moves: less and less the further it goes.
float RubberDelta(float over, float viewSize)
{
    if (viewSize <= 0.f) return 0.f;
    // Tends towards viewSize as `over` grows: with a view of 100, being 100 past the edge gives (1
    // - 1 / 1.55) * 100, about 35.
    return (1.f - 1.f / (std::abs(over) * 0.55f / viewSize + 1.f)) * viewSize * (over < 0.f ? -1.f : 1.f);
}

// A critically damped spring towards target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // An approximation of exp(-x) that stays between 0 and 1 for non-negative steps, so a long
    // frame cannot make the spring blow up.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that would pass the target, from either side, stops on it with zero speed.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        speed = dt > 0.f ? (out - target) / dt : 0.f;
    }
    return out;
}

}  // namespace

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

void ScrollRect::OnDisable()
{
    // Left set, a drag cut short by disabling would carry on at the next OnDrag after enabling,
    // from an outdated start.
    dragging_ = false;
    velocity_ = Vec2{0.f};
}

RectTransform& ScrollRect::View()
{
    if (RectTransform* v = viewport.get()) return *v;
    return RectTransform::Of(gameObject());
}

Rect ScrollRect::ViewBounds() { return View().rect(); }

Rect ScrollRect::ContentBounds()
{
    RectTransform* c = content.get();
    if (!c) return {};
    const auto corners = c->GetWorldCorners();
    RectTransform& view = View();
    view.SyncChain();
    Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    // Content may be scaled or turned relative to the view, so any of the four corners can hold an
    // extreme.
    for (const Vec3& w : corners) {
        const Vec2 p{view.transform().InverseTransformPoint(w)};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as view-sized, grown around its pivot.
    const Rect viewRect = ViewBounds();
    Vec2 size = hi - lo;
    Vec2 centre = (lo + hi) * 0.5f;
    const Vec2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i) {
        const float excess = viewRect.size()[i] - size[i];
        if (excess > 0.f) {
            // Shifting the centre keeps the pivot's side in place. Content 60 high in a view of
            // 100 with pivot y 1 has an excess of 40, so the centre drops by 20 and the top edge
            // stays where it was.
            centre[i] -= excess * (pivot[i] - 0.5f);
            size[i] = viewRect.size()[i];
        }
    }
    return Rect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta)
{
    Vec2 offset{0.f};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float lo = bounds.min()[i] + delta[i];
        const float hi = bounds.max()[i] + delta[i];
        const float minOffset = view.min()[i] - lo;
        const float maxOffset = view.max()[i] - hi;
        // A negative minOffset is a gap at the low edge: a view of 0..100 with content at 10..210
        // gives -10, the shift that closes it. ContentBounds is at least view-sized, so a gap
        // opens on one side at a time.
        if (minOffset < -0.001f) offset[i] = minOffset;
        else if (maxOffset > 0.001f) offset[i] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position)
{
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) { velocity_ = Vec2{0.f}; }

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    if (!isActiveAndEnabled() || !content) return;
    // The canvases are updated before the start is captured, because each later OnDrag is measured
    // from this pair of positions.
    Canvas::ForceUpdateCanvases();
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
    // Working from the drag's start rather than the previous event keeps edge corrections from
    // adding up.
    Vec2 position = contentStart_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // The offset first puts the content flush with the edge, then elastic movement gives part of
    // the overshoot back. An offset of -100 in a view of 100 leaves the content about 35 past the
    // edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = ViewBounds().size();
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0.f) position[i] -= RubberDelta(offset[i], viewSize[i]);
    }
    SetContentAnchoredPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) { dragging_ = false; }

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::deltaTime();
    // With no time passed, the speed measured below would divide by zero.
    if (dt <= 0.f) return;
    const Vec2 offset = CalculateOffset(Vec2{0.f});
    if (!dragging_ && (offset != Vec2{0.f} || velocity_ != Vec2{0.f})) {
        Vec2 position = c->anchoredPosition();
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && offset[i] != 0.f) {
                float speed = velocity_[i];
                // The target is the edge itself, found anew each frame. Speed left from coasting
                // feeds the spring, so content thrown past the edge eases back instead of
                // snapping.
                position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, dt);
                velocity_[i] = std::abs(speed) < 1.f ? 0.f : speed;
            } else if (inertia) {
                // The decay is per second whatever the frame rate: at 0.135, a speed of 1000 falls
                // to 135 after one second.
                velocity_[i] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[i]) < 1.f) velocity_[i] = 0.f;
                position[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0.f;
            }
        }
        // Measures the overshoot of the position about to be written, so clamped content is
        // corrected before it is moved.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        const Vec2 measured = (c->anchoredPosition() - previousPosition_) / dt;
        // Blending smooths uneven pointer movement: at 60 frames a second about a sixth of the new
        // measurement is taken, and from 0.1 seconds a frame all of it.
        velocity_ = glm::mix(velocity_, measured, std::min(1.f, dt * 10.f));
    }
    // Stored after this frame's movement and measurement, so the next measurement spans exactly
    // the time since this step.
    previousPosition_ = c->anchoredPosition();
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved()
{
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 p = c->anchoredPosition();
    if (p == notifiedPosition_) return;
    // Recorded before the event: a listener that moves the content again records its newer
    // position in a nested call, and that must not be overwritten on return.
    notifiedPosition_ = p;
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition()
{
    const Rect view = ViewBounds(), bounds = ContentBounds();
    // Content that fits has no hidden length to divide by, so the answer is one end or the other.
    if (bounds.width <= view.width + 1e-4f) return view.x > bounds.x + 1e-4f ? 1.f : 0.f;
    // With the view starting at 0 and 100 wide, content starting at -50 and 300 wide gives 50 /
    // 200 = 0.25.
    return (view.x - bounds.x) / (bounds.width - view.width);
}

float ScrollRect::verticalNormalizedPosition()
{
    const Rect view = ViewBounds(), bounds = ContentBounds();
    if (bounds.height <= view.height + 1e-4f) return view.y > bounds.y + 1e-4f ? 1.f : 0.f;
    return (view.y - bounds.y) / (bounds.height - view.height);
}

Vec2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalized(float value, int axis)
{
    RectTransform* c = content.get();
    if (!c) return;
    Canvas::ForceUpdateCanvases();
    const Rect view = ViewBounds(), bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // The inverse of the normalized getters: 0.25 with 200 hidden puts the content's low edge 50
    // below the view's.
    const float wantedMin = view.min()[axis] - value * hidden;
    Vec2 position = c->anchoredPosition();
    const float target = position[axis] + wantedMin - bounds.min()[axis];
    if (std::abs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        // Written directly rather than through SetContentAnchoredPosition, so this also moves an
        // axis whose dragging is turned off.
        c->SetAnchoredPosition(position);
        velocity_[axis] = 0.f;
        NotifyIfMoved();
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }
void ScrollRect::SetNormalizedPosition(Vec2 value)
{
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

}  // namespace engine::ui
