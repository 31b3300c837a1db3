#pragma once
/// View-frustum culling: the planes of a camera's view volume and a quick test of boxes against
/// them.
#include <array>
#include <span>

#include "core/math/bounds.h"
#include "core/math/matrix.h"
#include "core/math/plane.h"

namespace Engine {

/// Six planes with their normals facing inwards, in the order left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

/// The planes of the volume that worldToClip (projection * world-to-view) maps into the OpenGL
/// clip cube.
FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip);

/// True when the box lies at least partly on the inner side of every plane. The test errs towards
/// keeping: a box just outside a corner of the frustum may pass, but a visible box never fails.
bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);

}  // namespace Engine
