/*
 * Sorts bounding spheres by camera visibility and distance band, then reports what changed since
 * the previous sort. The setters store input, while Update does the sorting and writes the results
 * to states_, which matches spheres_ index for index. IsVisible, GetDistance and QueryIndices read
 * those stored results, so a moved sphere or a new edge shows there only after the next Update.
 * The constructor joins the animation stage, which calls Update each frame.
 */
#include "engine/animation/culling_group.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/format.h"
#include "core/math/frustum.h"
#include "engine/render/camera.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"

namespace Engine {

CullingGroup::CullingGroup() { AnimationStage::Join(this); }

CullingGroup::~CullingGroup() { AnimationStage::Leave(this); }

void CullingGroup::Dispose() {
    // The flag is needed besides leaving the stage: a direct call to Update then returns at once,
    // and a callback that disposes the group ends the reporting loop.
    disposed_ = true;
    AnimationStage::Leave(this);
}

void CullingGroup::SetBoundingSpheres(std::vector<BoundingSphere> spheres) {
    spheres_ = std::move(spheres);
    // Fresh states are unknown, so the next Update reports against invisible and band 0 even for a
    // sphere that did not move.
    states_.assign(spheres_.size(), State{});
}

void CullingGroup::SetBoundingSphere(int32_t index, const BoundingSphere& sphere) {
    if (index < 0 || static_cast<size_t>(index) >= spheres_.size())
        throw OutOfRangeError(Format("the culling group has no sphere {0} of {1}", index, spheres_.size()));
    spheres_[static_cast<size_t>(index)] = sphere;
}

void CullingGroup::SetBoundingSphereCount(int32_t count) { count_ = count < 0 ? -1 : count; }

void CullingGroup::SetBoundingDistances(std::vector<float> distances) {
    // A NaN would break the ordering that the sort and the binary search in BandOf need. With
    // equal edges the band between them stays empty: for 10, 10, 20 a gap of 5 gives band 0 and 15
    // gives band 2.
    std::erase_if(distances, [](float d) { return !std::isfinite(d); });
    std::sort(distances.begin(), distances.end());
    distances_ = std::move(distances);
}

void CullingGroup::SetDistanceReferencePoint(const Vector3& point) {
    reference_ = point;
    // Update would overwrite the fixed point if a followed transform were still set.
    referenceTransform_ = nullptr;
}

void CullingGroup::SetDistanceReferencePoint(Transform* transform) { referenceTransform_ = transform; }

int32_t CullingGroup::Used() const {
    const auto all = static_cast<int32_t>(spheres_.size());
    return count_ < 0 ? all : std::min(count_, all);
}

void CullingGroup::CheckIndex(int32_t index) const {
    if (index < 0 || index >= Used())
        throw OutOfRangeError(Format("the culling group has no sphere {0} of {1}", index, Used()));
}

bool CullingGroup::IsVisible(int32_t index) const {
    CheckIndex(index);
    return states_[static_cast<size_t>(index)].visible;
}

int32_t CullingGroup::GetDistance(int32_t index) const {
    CheckIndex(index);
    return states_[static_cast<size_t>(index)].band;
}

std::vector<int32_t> CullingGroup::QueryIndices(bool visible, int32_t distanceIndex) const {
    std::vector<int32_t> found;
    for (int32_t i = 0; i < Used(); ++i) {
        const State& s = states_[static_cast<size_t>(i)];
        if (s.visible == visible && (distanceIndex < 0 || s.band == distanceIndex)) found.push_back(i);
    }
    return found;
}

int32_t CullingGroup::BandOf(const BoundingSphere& sphere, const Vector3& reference) const {
    const float gap = std::max(0.0f, (sphere.position - reference).magnitude() - std::max(0.0f, sphere.radius));
    // An edge belongs to the band below it: with edges 10 and 20, a sphere of radius 3 at distance
    // 13 has gap 10 and band 0, at 14 band 1, and at 30 band 2.
    const auto edge = std::lower_bound(distances_.begin(), distances_.end(), gap);
    return static_cast<int32_t>(edge - distances_.begin());
}

void CullingGroup::Update() {
    if (disposed_ || !enabled) return;
    if (referenceTransform_) reference_ = referenceTransform_->Position();
    const Camera* camera = targetCamera ? targetCamera.Get() : nullptr;
    FrustumPlanes planes;
    if (camera) planes = CalculateFrustumPlanes(camera->projectionMatrix() * camera->worldToCameraMatrix());
    std::vector<CullingGroupEvent> changes;
    for (int32_t i = 0; i < Used(); ++i) {
        const BoundingSphere& sphere = spheres_[static_cast<size_t>(i)];
        State& state = states_[static_cast<size_t>(i)];
        bool visible = true;
        if (camera) {
            for (const Plane& p : planes) {
                // A sphere is out only when wholly behind one plane: with radius 2, a signed
                // distance of -1.5 still counts as visible and -2.5 does not.
                if (Vector3::Dot(p.normal, sphere.position) + p.distance < -sphere.radius) visible = false;
            }
        }
        const int32_t band = BandOf(sphere, reference_);
        // The first sort reports only what differs from the starting state: invisible, band 0.
        const bool was = state.known ? state.visible : false;
        const int32_t previous = state.known ? state.band : 0;
        if (visible != was || band != previous) changes.push_back({i, visible, was, band, previous});
        // Stored before the callbacks run, so a callback that queries the group reads the new
        // results.
        state = State{visible, band, true};
    }
    // Callbacks may change the group: they run after the whole sort.
    for (const CullingGroupEvent& e : changes) {
        if (!onStateChanged || disposed_) break;
        try {
            onStateChanged(e);
        } catch (const std::exception& error) {
            Debug::LogException(error, "culling group");
        }
    }
}

}  // namespace Engine
