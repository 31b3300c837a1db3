#pragma once
/// A box-shaped collider: a box of size around center, both in the object's local space, turned
/// and scaled with the object.
#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Local units along each axis; a negative size counts as its absolute value.
    Vector3 Size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    Bounds WorldBounds(const Placement& placement) const override;
    bool Cross(const Placement& placement, const Ray& ray, Crossing& crossing) const override;
    Vector3 NearestPoint(const Placement& placement, const Vector3& position) const override;
    float SweepSphere(const Placement& placement, const Ray& ray, float radius) const override;
    /// Half the box along each of its own axes, in world units.
    Vector3 WorldHalfSize(const Placement& placement) const;

    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace Engine
