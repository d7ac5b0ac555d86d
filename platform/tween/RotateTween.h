#pragma once
// A rotation to Euler angles. In the Fast mode each angle's start is moved by whole turns so
// that it is within half a turn of the end: 350 to 10 turns +20, not -340.
#include "platform/tween/PropertyTween.h"

namespace engine::tween::detail {

class RotateTween : public PropertyTween<Vec3> {
public:
    RotateTween(const char* kind, Getter getter, Setter setter, const Vec3& endDegrees, float seconds, RotateMode mode)
        : PropertyTween(kind, std::move(getter), std::move(setter), endDegrees, seconds), mode_(mode)
    {}

    bool SetRotateMode(RotateMode mode) override
    {
        mode_ = mode;
        return true;
    }

protected:
    void Prepare() override
    {
        // A relative turn is meant literally: +180 turns half round, +720 twice.
        if (mode_ != RotateMode::Fast || relative_) return;
        for (int axis = 0; axis < 3; ++axis) start_[axis] = end_[axis] - math::DeltaAngle(start_[axis], end_[axis]);
    }

private:
    RotateMode mode_;
};

}  // namespace engine::tween::detail
