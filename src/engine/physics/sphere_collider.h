#pragma once
/// A sphere-shaped collider around center in the object's local space. It stays round under a
/// non-uniform scale: its world radius is radius times the largest scale factor.
#include "engine/physics/collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Local units; a negative radius counts as its absolute value.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    /// The sphere's centre and radius in world space.
    Vector3 WorldCenter(const Placement& placement) const;
    float WorldRadius(const Placement& placement) const;

private:
    Bounds WorldBounds(const Placement& placement) const override;
    bool Cross(const Placement& placement, const Ray& ray, Crossing& crossing) const override;
    Vector3 NearestPoint(const Placement& placement, const Vector3& position) const override;
    float SweepSphere(const Placement& placement, const Ray& ray, float radius) const override;

    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Engine
