#pragma once
/// Vectors as Detour takes and gives them: three floats in a row.
#include "core/math/vector.h"

namespace Engine::DetourFloats {

inline const float* F(const Vector3& v) { return &v.x; }
inline float* F(Vector3& v) { return &v.x; }
inline Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace Engine::DetourFloats
