#pragma once
// A box collider: `center` and `size` in the object's local space.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& value);
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& value);

    OrientedBox WorldBox() const override;

private:
    Vec3 center_{0.f};
    Vec3 size_{1.f};
};

}  // namespace engine
