/*
 * Checks and stores the points of a line and hands them out in world space, through the object's
 * matrix when they are kept in its own space.
 */
#include "engine/animation/line_renderer.h"

#include "core/error.h"
#include "core/format.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void LineRenderer::SetPositionCount(int32_t count) {
    // Must come before the cast below, which would turn -1 into a huge size.
    if (count < 0) throw ArgumentError(Format("{0}: a line cannot have {1} points", GetSceneObject()->Name(), count));
    positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::CheckIndex(int32_t index) const {
    if (index < 0 || index >= positionCount())
        throw OutOfRangeError(
            Format("{0}: the line has no point {1} of {2}", GetSceneObject()->Name(), index, positionCount()));
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
    CheckIndex(index);
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int32_t index, const Vector3& position) {
    CheckIndex(index);
    positions_[static_cast<size_t>(index)] = position;
}

// Appends after whatever `points` already holds; the stored points stay untouched, so a local line
// follows its object.
void LineRenderer::WorldPoints(std::vector<Vector3>& points) const {
    if (useWorldSpace) {
        points.insert(points.end(), positions_.begin(), positions_.end());
        return;
    }
    const Matrix4x4 m = localToWorldMatrix();
    for (const Vector3& p : positions_)
        points.push_back(m.MultiplyPoint3x4(p));
}

}  // namespace Engine
