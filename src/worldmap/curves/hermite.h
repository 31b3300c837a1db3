#pragma once
/// A Catmull-Rom spline in Hermite form: the piece between p1 (t = 0) and p2 (t = 1), its
/// tangents taken from the neighbours p0 and p3.
#include "core/math/vector.h"

namespace Korvane {

class Hermite {
public:
    static Engine::Vector3 GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                    const Engine::Vector3& p3, float t);
    /// The derivative of GetPoint by t.
    static Engine::Vector3 GetDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                         const Engine::Vector3& p2, const Engine::Vector3& p3, float t);
};

}  // namespace Korvane
