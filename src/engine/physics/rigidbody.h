#pragma once
/// The body a group of colliders belongs to: every collider on its object and below it, up to the
/// next body, reports it as its attached body. Nothing is simulated: the values are kept for game
/// code and scripts that read and write them.
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

class Rigidbody : public Component {
public:
    /// Moved only by game code, never by forces.
    bool isKinematic = false;
    bool useGravity = true;
    /// Kilograms; above 0.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    /// World units a second.
    Vector3 velocity;

private:
    float mass_ = 1;
};

}  // namespace Engine
