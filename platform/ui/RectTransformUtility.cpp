/*
 * Turns screen points into positions on a rectangle by inverting the x and y part of its world
 * matrix. The world-point and containment queries both go through the local-point conversion and
 * fail when it does.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vec2 p, Vec2& local)
{
    rect.SyncChain();
    // Solve M * (x, y, 0, 1) = (p, *): the pointer looks straight into the screen.
    const Mat4& m = rect.transform().localToWorldMatrix();
    const float a = m[0].x, b = m[1].x, c = m[0].y, d = m[1].y;
    const float det = a * d - b * c;
    // A determinant near zero means the rectangle is scaled flat or turned edge-on, so the
    // division is skipped and local stays unwritten.
    if (std::abs(det) < 1e-12f) return false;
    const Vec2 r = p - Vec2{m[3].x, m[3].y};
    local = {(d * r.x - b * r.y) / det, (a * r.y - c * r.x) / det};
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vec2 p, Vec3& world)
{
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, p, local)) return false;
    world = rect.transform().TransformPoint({local.x, local.y, 0.f});
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vec2 p)
{
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, p, local) && rect.rect().Contains(local);
}

}  // namespace engine::ui
