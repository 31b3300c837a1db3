/*
 * Guards the mass of a body.
 */
#include "engine/physics/rigidbody.h"

#include "core/error.h"
#include "core/format.h"

namespace Engine {

void Rigidbody::SetMass(float mass) {
    // Negated so that NaN is refused too; the old mass stays.
    if (!(mass > 0)) throw ArgumentError(Format("The mass of {0} must be above 0, not {1}.", Name(), mass));
    mass_ = mass;
}

}  // namespace Engine
