/*
 * Keeps a list of aging points, oldest first, and hands it to the ribbon base as the path to draw.
 * While enabled, the trail belongs to the animation stage, whose Animate call ages the points,
 * drops the expired ones and then lays a new one if the object has moved far enough. WorldPoints
 * walks the list backwards when the base gathers what to draw.
 */
#include "engine/animation/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    AnimationStage::Join(this);
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    AnimationStage::Leave(this);
}

void TrailRenderer::Clear() { points_.clear(); }

Vector3 TrailRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount())
        throw OutOfRangeError(
            Format("{0}: the trail has no point {1} of {2}", GetSceneObject()->Name(), index, positionCount()));
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    points_.push_back({position, 0});
    hadPoints_ = true;
}

void TrailRenderer::Animate(float deltaTime, float /*unscaledDeltaTime*/) {
    if (!IsActiveAndEnabled()) return;
    // A negative or non-finite step ages nothing, so points never grow younger.
    const float step = std::isfinite(deltaTime) ? std::max(deltaTime, 0.0f) : 0;
    for (Point& p : points_)
        p.age += step;
    // The negated test also drops every point when the lifetime is NaN.
    std::erase_if(points_, [&](const Point& p) { return !(p.age < time); });
    if (emitting) {
        const Vector3 here = GetTransform()->Position();
        // Distance is measured from the last laid point, not the last frame, so slow movement adds
        // up until it reaches the threshold.
        if (points_.empty() || (here - points_.back().position).magnitude() >= minVertexDistance) AddPosition(here);
    }
    // A trail that never had a point is kept. While emitting, an emptied list has just been
    // refilled above, so this can only fire once emitting is off.
    if (autodestruct && hadPoints_ && points_.empty()) Destroy(GetSceneObject());
}

void TrailRenderer::WorldPoints(std::vector<Vector3>& points) const {
    // From the object back to the oldest point, so that the width curve starts at the object.
    const Vector3 here = GetTransform()->Position();
    // Joins the ribbon to the object between laid points. Once emitting stops, the ribbon starts
    // at the newest laid point instead.
    if (emitting && !points_.empty()) points.push_back(here);
    for (auto p = points_.rbegin(); p != points_.rend(); ++p) {
        // Skips points that nearly coincide with the previous one, such as one just laid at the
        // object's own position.
        if (points.empty() || (points.back() - p->position).magnitude() > 1e-5f) points.push_back(p->position);
    }
}

}  // namespace Engine
