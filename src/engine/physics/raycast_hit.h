#pragma once
/// What a ray cast reports about one collider it met. The collider is held by reference, so a hit
/// kept past the collider's destruction reads as none.
#include "core/handle.h"
#include "core/math/vector.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// Where the ray meets the surface, in world space.
    Vector3 point;
    /// The unit surface normal there, facing the ray's origin.
    Vector3 normal;
    /// World units from the ray's origin to point.
    float distance = 0;
    Ref<Collider> collider;

    Collider* GetCollider() const { return collider.Get(); }
    /// The transform of the collider's object; none once the collider is gone.
    Transform* GetTransform() const;
    /// The body the collider belongs to; none when it has none or is gone.
    Rigidbody* GetRigidbody() const;
};

}  // namespace Engine
