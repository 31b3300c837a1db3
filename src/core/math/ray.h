#pragma once
/// A half-line for picking and hit tests: from origin along direction.
#include <string>

#include "core/math/vector.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    /// Unit length. The constructor normalises it; code that sets the field keeps it so.
    Vector3 direction = Vector3::forward;

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

    /// The point distance units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    /// "Origin: (0.00, 1.00, 0.00), Dir: (0.00, 0.00, 1.00)".
    std::string ToString() const;
};

}  // namespace Engine
