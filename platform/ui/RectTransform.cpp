/*
 * Turns anchors, pivot, size delta and anchored position into a local position on the Transform,
 * and reads it back when the Transform was moved directly. Sizes come down from the parents and
 * are cached against LayoutState. The setters run Sync before they change a field and WriteLocal
 * after it, while the corner and rectangle queries sync the whole parent chain first. While a
 * canvas drives the element, Sync leaves it alone.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {

RectTransform& RectTransform::Of(GameObject& object)
{
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const
{
    Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // Asked for every size and anchor, level by level up the tree, every frame.
    const GameObject& above = parent->gameObject();
    // The stamp catches a RectTransform added to or removed from the same parent; a null result is
    // cached too.
    if (parent != parentFrom_ || above.componentsStamp() != parentStamp_) {
        parentFrom_ = parent;
        parentStamp_ = above.componentsStamp();
        parentRect_ = above.GetComponent<RectTransform>();
    }
    return parentRect_;
}

Canvas* RectTransform::rootCanvas() const
{
    // The walk goes on to the root, so the outermost enabled canvas wins.
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

std::uint64_t RectTransform::LayoutState()
{
    // Each counter only grows, so the sum moves whenever one of them does.
    return layoutChanges_ + Transform::parentChanges() + GameObject::componentChanges();
}

void RectTransform::SetLayoutValue(Vec2& field, Vec2 value)
{
    // The counter is shared by all elements, so bumping it for an equal value would make every
    // cached size stale for nothing.
    if (field == value) return;
    field = value;
    ++layoutChanges_;
}

Vec2 RectTransform::size() const
{
    const std::uint64_t state = LayoutState();
    if (state == sizeState_) return size_;
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2{0.f};
    // A parent 800 wide, anchors 0.25 to 0.75 and a delta of 20 give 420. With equal anchors the
    // delta alone is the size.
    size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    sizeState_ = state;
    return size_;
}

Rect RectTransform::rect() const
{
    const Vec2 s = size();
    // The pivot is the local origin: 100 by 40 with a centred pivot starts at (-50, -20).
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = parentRect();
    if (!parent) return {0.f, 0.f};
    const Rect pr = parent->rect();
    // The pivot picks a point between the anchors. In a parent 800 wide with a centred pivot,
    // anchors 0.25 to 0.75 and pivot 0 give -400 + 200 = -200.
    return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::WriteLocal()
{
    const Vec2 local = AnchorReference() + anchoredPosition_;
    const Vec3 current = transform().localPosition();
    if (current.x != local.x || current.y != local.y) transform().SetLocalPosition({local.x, local.y, current.z});
    // Sync compares against this to tell its own write from an outside move.
    writtenLocal_ = local;
    hasWritten_ = true;
}

void RectTransform::Sync()
{
    if (drivenByCanvas_) return;
    const std::uint64_t state = LayoutState();
    if (hasWritten_ && transform().placementVersion() == syncedPlacement_ && state == syncedState_) return;
    const Vec3 local = transform().localPosition();
    // If both the Transform and the layout changed, the Transform wins. With the reference at 100
    // and 120 written, an outside move to 150 makes the anchored position 50.
    if (hasWritten_ && (local.x != writtenLocal_.x || local.y != writtenLocal_.y)) {
        // Someone moved the Transform itself: that is the element's new place.
        anchoredPosition_ = Vec2{local.x, local.y} - AnchorReference();
        writtenLocal_ = {local.x, local.y};
    } else {
        WriteLocal();
    }
    // Read after WriteLocal, so that its own write does not count as a change next time.
    syncedPlacement_ = transform().placementVersion();
    syncedState_ = state;
}

void RectTransform::SyncChain()
{
    std::vector<RectTransform*> chain;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) chain.push_back(rt);
    // World corners pass through every ancestor's Transform, so those must be current as well.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Vec2 RectTransform::anchoredPosition()
{
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v)
{
    Sync();  // adopt an outside move first, so it does not overwrite this one later
    anchoredPosition_ = v;
    WriteLocal();
}

void RectTransform::SetAnchorMin(Vec2 v)
{
    // An outside move has to be converted with the old anchors, before the new ones shift the
    // reference point.
    Sync();
    SetLayoutValue(anchorMin_, v);
    WriteLocal();
}

void RectTransform::SetAnchorMax(Vec2 v)
{
    Sync();
    SetLayoutValue(anchorMax_, v);
    WriteLocal();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    Sync();
    SetLayoutValue(anchorMin_, min);
    SetLayoutValue(anchorMax_, max);
    WriteLocal();
}

void RectTransform::SetPivot(Vec2 v)
{
    Sync();
    SetLayoutValue(pivot_, v);
    WriteLocal();
}

void RectTransform::SetSizeDelta(Vec2 v)
{
    Sync();
    SetLayoutValue(sizeDelta_, v);
    WriteLocal();
}

// These are the lower-left corner measured from anchorMin and the upper-right from anchorMax:
// position 10, delta 100 and pivot 0.5 give -40 and 60.
Vec2 RectTransform::offsetMin() { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() { return anchoredPosition() + sizeDelta_ * (Vec2{1.f} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v)
{
    const Vec2 offset = v - offsetMin();
    // Only the lower-left corner moves. Going from -40 to -20 in that example makes the delta 80
    // and the position 20, so offsetMax stays at 60.
    SetLayoutValue(sizeDelta_, sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition_ + offset * (Vec2{1.f} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v)
{
    const Vec2 offset = v - offsetMax();
    SetLayoutValue(sizeDelta_, sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float target)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->size()[i] : 0.f;
    Vec2 delta = sizeDelta_;
    // Solves size() for the delta: a target of 500 in a parent 800 wide with anchors 0.25 to 0.75
    // needs 100.
    delta[i] = target - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float target)
{
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    Sync();
    const float anchor = fromEnd ? 1.f : 0.f;
    Vec2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_;
    // Both anchors meet on the chosen edge, so the size no longer follows the parent on this axis;
    // the other axis is untouched.
    min[i] = max[i] = anchor;
    delta[i] = target;
    SetLayoutValue(anchorMin_, min);
    SetLayoutValue(anchorMax_, max);
    SetLayoutValue(sizeDelta_, delta);
    // Positions refer to the pivot: inset 10, size 100 and pivot 0.5 give 60 from the left edge or
    // -60 from the right.
    anchoredPosition_[i] = fromEnd ? -inset - target * (1.f - pivot_[i]) : inset + target * pivot_[i];
    WriteLocal();
}

void RectTransform::DriveAsCanvas(Vec2 canvasSize)
{
    // Equal anchors make the size exactly canvasSize, whatever the parent.
    SetLayoutValue(anchorMin_, Vec2{0.f});
    SetLayoutValue(anchorMax_, Vec2{0.f});
    SetLayoutValue(pivot_, Vec2{0.5f});
    SetLayoutValue(sizeDelta_, canvasSize);
    anchoredPosition_ = Vec2{0.f};
    drivenByCanvas_ = true;
}

void RectTransform::ReleaseFromCanvas()
{
    if (!drivenByCanvas_) return;
    drivenByCanvas_ = false;
    hasWritten_ = false;  // take up the layout from the values the canvas left
    ++layoutChanges_;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners()
{
    SyncChain();
    const Rect r = rect();
    const Transform& t = transform();
    // The order is lower-left, upper-left, upper-right, lower-right, before any rotation.
    return {t.TransformPoint({r.x, r.y, 0.f}), t.TransformPoint({r.x, r.yMax(), 0.f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.f}), t.TransformPoint({r.xMax(), r.y, 0.f})};
}

namespace {
// For a rotated element this is the upright box around it, larger than the element itself.
Rect Bounds(const std::array<Vec2, 4>& p)
{
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return Rect::MinMax(lo, hi);
}
}  // namespace

Rect RectTransform::ScreenRect()
{
    const auto c = GetWorldCorners();
    return Bounds({Vec2{c[0]}, Vec2{c[1]}, Vec2{c[2]}, Vec2{c[3]}});
}

Rect RectTransform::CanvasRect()
{
    const auto c = GetWorldCorners();
    Canvas* canvas = rootCanvas();
    if (!canvas) return Bounds({Vec2{c[0]}, Vec2{c[1]}, Vec2{c[2]}, Vec2{c[3]}});
    const Transform& ct = canvas->transform();
    const Vec2 half = canvas->size() * 0.5f;
    std::array<Vec2, 4> local;
    // Canvas space is centred on its pivot; adding half the size moves the origin to the
    // lower-left corner, so (-400, -300) on an 800 by 600 canvas becomes (0, 0).
    for (std::size_t i = 0; i < 4; ++i) local[i] = Vec2{ct.InverseTransformPoint(c[i])} + half;
    return Bounds(local);
}

}  // namespace engine::ui
