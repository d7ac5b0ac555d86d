#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space views.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local space.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    // World space.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::Forward(); }
    Vec3 right() const { return rotation() * math::Right(); }
    Vec3 up() const { return rotation() * math::Up(); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void Translate(const Vec3& worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(const Vec3& eulerDegrees);  // about the local axes
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::Up());

    // Counts the changes of this transform's world placement (its own or an ancestor's), so a
    // follower such as the physics world can tell whether it moved since it last looked.
    std::uint64_t placementVersion() const { return version_; }
    // Counts every such change in the process: nothing moved while it stays the same.
    static std::uint64_t placementChanges() { return changes_; }

    // Counts every change of parent in the process (a follower of the tree's shape can tell
    // whether to look again).
    static std::uint64_t parentChanges() { return parentChanges_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; false keeps the local values instead.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    // Depth-first search of the descendants by name ("a/b" walks a path).
    Transform* Find(const std::string& path) const;

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void Detach();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable Mat4 world_{1.f};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
    static inline std::uint64_t changes_ = 0;
    static inline std::uint64_t parentChanges_ = 0;
};

}  // namespace engine
