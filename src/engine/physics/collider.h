#pragma once
/// The shape of a scene object for ray casts and overlap tests. A collider takes part in queries
/// while it is enabled on an object that is active in the hierarchy; it follows its transform's
/// world placement (position, rotation and lossy scale) without being told. Triggers are shapes
/// that queries skip unless they ask for them.
#include "core/math/bounds.h"
#include "core/math/quaternion.h"
#include "core/math/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace Engine {

class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

    /// The world-space box that holds the shape at its current placement.
    Bounds GetBounds() const { return WorldBounds(CurrentPlacement()); }
    /// The body on this object or the nearest one above it; none when there is none.
    Rigidbody* AttachedRigidbody() const;

    /// Casts a ray against this collider alone, whatever its layer, trigger flag or state. A ray
    /// that starts inside the shape does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    /// Sweeps a sphere of radius world units along a ray against this collider alone. A sphere
    /// that already touches the shape at the origin does not hit it. The hit's distance is how
    /// far the sphere's centre travelled; its point is where the sphere touches the shape.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) const;
    /// The point of the shape (surface or inside) nearest to position, in world space.
    Vector3 ClosestPoint(const Vector3& position) const { return NearestPoint(CurrentPlacement(), position); }

    /// The world placement a collider's shape is built from.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one;
        /// Exact: the vectors' and quaternions' own comparisons forgive small differences, which
        /// would leave a cached world box behind a slowly moving or turning shape.
        friend bool operator==(const Placement& a, const Placement& b) {
            const Vector3 &p = a.position, &q = b.position, &s = a.scale, &t = b.scale;
            const Quaternion &r = a.rotation, &u = b.rotation;
            return p.x == q.x && p.y == q.y && p.z == q.z && s.x == t.x && s.y == t.y && s.z == t.z && r.x == u.x &&
                   r.y == u.y && r.z == u.z && r.w == u.w;
        }
    };
    /// Where the line of a ray enters and leaves the shape, in world units from the origin (entry
    /// is below 0 when the origin is inside), with the shape's outward normals there.
    struct Crossing {
        float entry = 0;
        float exit = 0;
        Vector3 entryNormal;
        Vector3 exitNormal;
    };

    void OnEnable() override;
    void OnDisable() override;

protected:
    Placement CurrentPlacement() const;
    /// Tells the queries that the shape's own values (center, size, radius) changed.
    void ShapeChanged();

private:
    friend class PhysicsScene;

    virtual Bounds WorldBounds(const Placement& placement) const = 0;
    /// False when the line of the ray misses the shape.
    virtual bool Cross(const Placement& placement, const Ray& ray, Crossing& crossing) const = 0;
    virtual Vector3 NearestPoint(const Placement& placement, const Vector3& position) const = 0;
    /// How far along the ray a sphere of radius first touches the shape, for a ray whose sphere
    /// starts clear of it; infinity when it never does.
    virtual float SweepSphere(const Placement& placement, const Ray& ray, float radius) const = 0;

    bool isTrigger_ = false;
    /// The index in the scene's list of colliders, while the collider takes part in queries.
    int32_t proxy_ = -1;
};

}  // namespace Engine
