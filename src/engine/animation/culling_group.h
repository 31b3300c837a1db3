#pragma once
/// A culling group: a list of bounding spheres that it sorts, each frame, into distance bands
/// from a reference point and into visible or not for a camera's view, and reports every sphere
/// whose band or visibility changed to its state-changed callback. Scripts use it to switch
/// detail on and off for many objects without a component on each.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/delegate.h"
#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/animation/animation_stage.h"

namespace Engine {

class Camera;
class Transform;

struct BoundingSphere {
    Vector3 position;
    float radius = 0;
};

struct CullingGroupEvent {
    int32_t index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    int32_t currentDistance = 0;   // band
    int32_t previousDistance = 0;  // band
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup : public Animated {
public:
    CullingGroup();
    ~CullingGroup() override;
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    bool enabled = true;
    /// Visibility is measured in this camera's view; without one every sphere counts as visible.
    Ref<Camera> targetCamera;
    Delegate<void(const CullingGroupEvent&)> onStateChanged;

    /// The spheres, of which the first `count` are used (all when count is -1).
    void SetBoundingSpheres(std::vector<BoundingSphere> spheres);
    void SetBoundingSphereCount(int32_t count);
    /// Moves one sphere and keeps what is known of it, so that only real changes are reported.
    /// Throws OutOfRangeError for an index outside the spheres.
    void SetBoundingSphere(int32_t index, const BoundingSphere& sphere);
    const std::vector<BoundingSphere>& boundingSpheres() const { return spheres_; }
    /// Upper edges of the bands, ascending, in world units from the reference point to a sphere's
    /// surface; a sphere beyond the last edge is in band count.
    void SetBoundingDistances(std::vector<float> distances);
    void SetDistanceReferencePoint(const Vector3& point);
    /// Follows a transform; a destroyed one leaves the last point it had.
    void SetDistanceReferencePoint(Transform* transform);

    /// Throws OutOfRangeError for a sphere outside the used ones.
    bool IsVisible(int32_t index) const;
    int32_t GetDistance(int32_t index) const;
    /// The indices of spheres that are visible (or not) and, with distanceIndex 0 or more, in that band.
    std::vector<int32_t> QueryIndices(bool visible, int32_t distanceIndex = -1) const;

    /// Sorts the spheres again and reports changes; the animation stage calls it each frame.
    void Update();
    void Animate(float, float) override { Update(); }
    /// Stops updating; the group is inert afterwards.
    void Dispose();

private:
    struct State {
        bool visible = false;
        int32_t band = 0;
        bool known = false;
    };
    int32_t Used() const;
    void CheckIndex(int32_t index) const;
    int32_t BandOf(const BoundingSphere& sphere, const Vector3& reference) const;

    std::vector<BoundingSphere> spheres_;
    std::vector<State> states_;
    std::vector<float> distances_;
    Vector3 reference_;
    Ref<Transform> referenceTransform_;
    int32_t count_ = -1;
    bool disposed_ = false;
};

}  // namespace Engine
