/*
 * Builds the tweens that drive a transform and hands them to the registry. Each public function
 * picks a kind name and a way to read and write one part of the transform, then goes through Make,
 * MakeRotate or MakePath. These create the core with a checked duration and move it into the
 * registry, so the caller gets back just a handle. The start value is read later, through the
 * getter the core was given.
 */
#include "platform/tween/TransformTweens.h"

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Checks.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/RotateTween.h"
#include "platform/tween/TweenRegistry.h"

namespace engine::tween {
namespace {

using detail::PropertyTween;
using detail::Registry;

// What part of the transform a tween drives. Both sides go through a Ref, and the tween is
// bound to the object, so nothing is read or written once the object is gone.
template <class T>
struct Access {
    // Plain function pointers, so an Access can be copied into both lambdas of Make and carries no
    // state of its own.
    T (*get)(const Transform&);
    void (*set)(Transform&, const T&);
};

// The lambdas hold a Ref instead of the Transform&, since they run after this call has returned.
// With the object gone, the getter gives T{} and the setter does nothing.
template <class T>
Tween Make(const char* kind, Transform& transform, Access<T> access, const T& end, float duration)
{
    Ref<GameObject> object(&transform.gameObject());
    auto getter = [object, access] {
        GameObject* go = object.get();
        return go ? access.get(go->transform()) : T{};
    };
    auto setter = [object, access](const T& value) {
        if (GameObject* go = object.get()) access.set(go->transform(), value);
    };
    auto core = std::make_unique<PropertyTween<T>>(kind, getter, setter, end, detail::CheckedDuration(kind, duration));
    // Link() can replace this id later; the lambdas go on driving the object they captured.
    core->target = object.id();
    return Tween(Registry::Get().Add(std::move(core)));
}

// Separate from Make because RotateTween also takes a mode and works on angles in degrees; the
// setter turns each triple into a rotation with math::Euler. Both lambdas capture the same local
// flag, so reading and writing stay in one frame.
Tween MakeRotate(const char* kind, Transform& transform, bool local, const Vec3& end, float duration, RotateMode mode)
{
    Ref<GameObject> object(&transform.gameObject());
    auto getter = [object, local] {
        GameObject* go = object.get();
        if (!go) return Vec3{0.f};
        return local ? go->transform().localEulerAngles() : go->transform().eulerAngles();
    };
    auto setter = [object, local](const Vec3& degrees) {
        GameObject* go = object.get();
        if (!go) return;
        if (local) go->transform().SetLocalRotation(math::Euler(degrees));
        else go->transform().SetRotation(math::Euler(degrees));
    };
    auto core = std::make_unique<detail::RotateTween>(kind, getter, setter, end, detail::CheckedDuration(kind, duration), mode);
    core->target = object.id();
    return Tween(Registry::Get().Add(std::move(core)));
}

// The axis is a template argument because a plain function pointer has no room to carry it: 0 is
// x, 1 is y, 2 is z.
template <int Axis>
float WorldAxis(const Transform& t)
{
    return t.position()[Axis];
}
// Reads the position afresh on each write and changes one component, so MoveX and MoveY can run on
// one object together: (1, 2, 3) set to 5 on axis 0 becomes (5, 2, 3). Move writes all three
// components.
template <int Axis>
void SetWorldAxis(Transform& t, const float& v)
{
    Vec3 p = t.position();
    p[Axis] = v;
    t.SetPosition(p);
}
template <int Axis>
float LocalAxis(const Transform& t)
{
    return t.localPosition()[Axis];
}
// Keeps the other two components as they are in the parent's frame, so it combines with LocalMoveX
// and its siblings.
template <int Axis>
void SetLocalAxis(Transform& t, const float& v)
{
    Vec3 p = t.localPosition();
    p[Axis] = v;
    t.SetLocalPosition(p);
}

const Access<Vec3> kPosition{[](const Transform& t) { return t.position(); },
                             [](Transform& t, const Vec3& v) { t.SetPosition(v); }};
const Access<Vec3> kLocalPosition{[](const Transform& t) { return t.localPosition(); },
                                  [](Transform& t, const Vec3& v) { t.SetLocalPosition(v); }};
const Access<Vec3> kLocalScale{[](const Transform& t) { return t.localScale(); },
                               [](Transform& t, const Vec3& v) { t.SetLocalScale(v); }};
const Access<Quat> kRotation{[](const Transform& t) { return t.rotation(); },
                             [](Transform& t, const Quat& q) { t.SetRotation(q); }};
const Access<Quat> kLocalRotation{[](const Transform& t) { return t.localRotation(); },
                                  [](Transform& t, const Quat& q) { t.SetLocalRotation(q); }};

Tween MakePath(const char* kind, Transform& transform, bool local, std::vector<Vec3> waypoints, float duration, PathType type)
{
    // Checked before a core is created, so an empty path registers nothing and gives back a
    // default handle.
    if (waypoints.empty()) {
        Log::Error(std::string("tween ") + kind + ": no waypoints for " + transform.gameObject().name());
        return Tween();
    }
    auto core = std::make_unique<detail::PathTween>(transform.gameObject(), local, std::move(waypoints), type,
                                                    detail::CheckedDuration(kind, duration));
    return Tween(Registry::Get().Add(std::move(core)));
}

}  // namespace

Tween Move(Transform& t, const Vec3& end, float d) { return Make("Move", t, kPosition, end, d); }
Tween LocalMove(Transform& t, const Vec3& end, float d) { return Make("LocalMove", t, kLocalPosition, end, d); }
// Access<float> is spelled out so that Make can deduce T; a bare braced list would not tell it.
Tween MoveX(Transform& t, float end, float d) { return Make("MoveX", t, Access<float>{WorldAxis<0>, SetWorldAxis<0>}, end, d); }
Tween MoveY(Transform& t, float end, float d) { return Make("MoveY", t, Access<float>{WorldAxis<1>, SetWorldAxis<1>}, end, d); }
Tween MoveZ(Transform& t, float end, float d) { return Make("MoveZ", t, Access<float>{WorldAxis<2>, SetWorldAxis<2>}, end, d); }
Tween LocalMoveX(Transform& t, float end, float d)
{
    return Make("LocalMoveX", t, Access<float>{LocalAxis<0>, SetLocalAxis<0>}, end, d);
}
Tween LocalMoveY(Transform& t, float end, float d)
{
    return Make("LocalMoveY", t, Access<float>{LocalAxis<1>, SetLocalAxis<1>}, end, d);
}
Tween LocalMoveZ(Transform& t, float end, float d)
{
    return Make("LocalMoveZ", t, Access<float>{LocalAxis<2>, SetLocalAxis<2>}, end, d);
}

Tween Rotate(Transform& t, const Vec3& end, float d, RotateMode mode) { return MakeRotate("Rotate", t, false, end, d, mode); }
Tween LocalRotate(Transform& t, const Vec3& end, float d, RotateMode mode)
{
    return MakeRotate("LocalRotate", t, true, end, d, mode);
}
// Goes through Make, not MakeRotate, so no RotateMode is involved.
Tween RotateQuaternion(Transform& t, const Quat& end, float d) { return Make("RotateQuaternion", t, kRotation, end, d); }
Tween LocalRotateQuaternion(Transform& t, const Quat& end, float d)
{
    return Make("LocalRotateQuaternion", t, kLocalRotation, end, d);
}

Tween Scale(Transform& t, const Vec3& end, float d) { return Make("Scale", t, kLocalScale, end, d); }
Tween Scale(Transform& t, float end, float d) { return Scale(t, Vec3{end}, d); }

// The waypoints are taken by value and moved on, so the caller's own list may change or go
// afterwards.
Tween Path(Transform& t, std::vector<Vec3> waypoints, float d, PathType type)
{
    return MakePath("Path", t, false, std::move(waypoints), d, type);
}
Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float d, PathType type)
{
    return MakePath("LocalPath", t, true, std::move(waypoints), d, type);
}

}  // namespace engine::tween
