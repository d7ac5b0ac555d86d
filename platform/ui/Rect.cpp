/*
 * Finds the overlap and the common bounds of two rectangles from their corners.
 */
#include "platform/ui/Rect.h"

#include <algorithm>

namespace engine::ui {

Rect Rect::Intersect(const Rect& o) const
{
    const Vec2 lo = glm::max(min(), o.min());
    const Vec2 hi = glm::min(max(), o.max());
    // Rectangles that merely share an edge also end here.
    if (hi.x <= lo.x || hi.y <= lo.y) return {lo.x, lo.y, 0, 0};
    return MinMax(lo, hi);
}

Rect Rect::Encapsulate(const Rect& o) const { return MinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }

}  // namespace engine::ui
