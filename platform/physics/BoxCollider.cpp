/*
 * Setters ignore NaN or infinite input, keeping the old value, and announce accepted values
 * through ShapeChanged; WorldBox derives the box afresh from the transform on each call.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void BoxCollider::SetCenter(const Vec3& value)
{
    if (!Finite(value)) {
        Log::Warning("[Physics] BoxCollider on " + name() + ": non-finite center ignored");
        return;
    }
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& value)
{
    if (!Finite(value)) {
        Log::Warning("[Physics] BoxCollider on " + name() + ": non-finite size ignored");
        return;
    }
    size_ = glm::abs(value);
    ShapeChanged();
}

OrientedBox BoxCollider::WorldBox() const
{
    const Transform& t = transform();
    // The absolute value absorbs mirrored scale: scale -2 and size 3 give a half extent of 3.
    return OrientedBox{t.TransformPoint(center_), t.rotation(), glm::abs(t.lossyScale() * size_) * 0.5f};
}

}  // namespace engine
