#pragma once
/// The placement node of a scene object: local position, rotation and scale under a parent, and
/// the world values derived from them. Every scene object has exactly one, as its first component.
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/enum.h"
#include "core/math/quaternion.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

KORVANE_ENUM(Space, int32_t, World = 0, Self = 1);

class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
    /// The world scale, exact when no parent is rotated against a non-uniform scale.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& up = Vector3::up);

    // Hierarchy
    Transform* Parent() const { return parent_; }
    /// Moves this node under `parent` (none for the top level); with `worldPositionStays` the
    /// world placement is kept, else the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    const std::vector<Transform*>& Children() const { return children_; }
    int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
    Transform* GetChild(int32_t index) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    /// A descendant by name, or by a path of names joined by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    /// Whether the world placement changed (this node's or a parent's) since whoever reads it
    /// last cleared it.
    bool HasChanged() const { return changedFlag_ || PlacementVersion() > changedClearedAt_; }
    void SetHasChanged(bool changed);

    /// Grows with every change of placement of any transform, so that engine caches of world
    /// placements (the physics broad phase) can tell at a glance whether anything moved.
    static uint64_t PlacementEpoch();
    /// The epoch of the last change of this transform's world placement (its own or a parent's),
    /// so that a cache of one world placement can tell whether it still holds. A change marks
    /// only its own node, so moving a node costs the same however many descendants it has.
    uint64_t PlacementVersion() const {
        uint64_t version = placementVersion_;
        for (const Transform* t = parent_; t; t = t->parent_)
            version = std::max(version, t->placementVersion_);
        return version;
    }

private:
    friend class SceneObject;
    friend class Scene;
    friend class World;
    void Changed();
    void Unparent();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t placementVersion_ = 0;  // the epoch of this node's own last change
    uint64_t changedClearedAt_ = 0;  // the epoch at which hasChanged was last cleared
    bool changedFlag_ = false;       // hasChanged set by hand
};

}  // namespace Engine
