/*
 * Holds a tree of positions, rotations and scales, each stored relative to the parent, and works
 * out world values on demand. A local setter marks the transform and its subtree dirty, and the
 * world matrix is rebuilt when next read, ancestors first. World setters convert into the parent's
 * space and go through the local ones. Changing the parent also updates the owner's active state,
 * which follows the same tree.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Errors.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Transform::MarkDirty()
{
    // Descendants of a dirty transform are dirty already, and counted their change then: a
    // transform turns clean only when its world matrix is read, which reads its ancestors'.
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    ++changes_;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p)
{
    localPosition_ = p;
    // Cleared so MarkDirty does not return early: two sets with no read between them raise
    // version_ by 2 here, but by 1 on a child that was clean.
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q)
{
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s)
{
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const
{
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, no turn and position
        // (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0) in the parent's space.
        Mat4 local =
            glm::translate(Mat4{1.f}, localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4{1.f}, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const { return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.f)) : p); }

// Takes the parent's turn off the left: a world turn of 120 degrees about y under a parent turned
// 90 is stored as 30.
void Transform::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q)
{
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.f)); }

void Transform::Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp)
{
    const Vec3 dir = worldTarget - position();
    if (glm::length(dir) < math::kEpsilon) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::Detach()
{
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    ++parentChanges_;
    owner_->InvalidateActive();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_) return;
    // A loop in the tree would make climbs along parent_ endless; checked first, so a throw leaves
    // the tree unchanged.
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        throw std::invalid_argument("SetParent would make " + owner_->name() + " its own ancestor");
    // Read before Detach, since afterwards these would describe a root.
    const bool wasActive = owner_->activeInHierarchy();
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    Detach();
    parent_ = newParent;
    ++parentChanges_;
    if (newParent) newParent->children_.push_back(this);
    owner_->InvalidateActive();
    if (worldPositionStays) {
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1.f};
        // A world scale of 6 under a parent scale of 2 is stored as 3; written straight to the
        // field because SetRotation marks the change.
        localScale_ = worldScale / parentScale;
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        dirty_ = false;
        MarkDirty();
    }
    // Last, so hooks see the new parent and the final placement.
    owner_->PropagateActive(wasActive);
}

Transform& Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) throw OutOfRange("index", index);
    return *children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const
{
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal: of three siblings two are left, so 3 or more becomes 2, the last
    // place, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const
{
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() != head) continue;
        if (slash == std::string::npos) return child;
        // When this branch lacks the rest of the path, the search goes on to later children of the
        // same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
