#pragma once
/// Leaves a ribbon behind its moving object: while emitting, a point is laid each time the object
/// has moved `minVertexDistance` from the last one, and each point fades out of the trail `time`
/// seconds after it was laid. The ribbon runs from the object (start) to the oldest point (end).
#include <cstdint>
#include <vector>

#include "engine/animation/animation_stage.h"
#include "engine/animation/ribbon_renderer.h"

namespace Engine {

class TrailRenderer : public RibbonRenderer, public Animated {
public:
    float time = 5;                  // seconds a point lives
    float minVertexDistance = 0.1f;  // world units
    bool emitting = true;
    /// Leaves the object once its last point has gone.
    bool autodestruct = false;

    void OnEnable() override;
    void OnDisable() override;

    /// Drops every point.
    void Clear();
    int32_t positionCount() const { return static_cast<int32_t>(points_.size()); }
    /// Throws OutOfRangeError for an index outside the points; 0 is the oldest.
    Vector3 GetPosition(int32_t index) const;
    /// Lays a point now, wherever the object is.
    void AddPosition(const Vector3& position);

    void Animate(float deltaTime, float unscaledDeltaTime) override;

protected:
    void WorldPoints(std::vector<Vector3>& points) const override;

private:
    struct Point {
        Vector3 position;
        float age = 0;  // seconds
    };
    std::vector<Point> points_;
    bool hadPoints_ = false;
};

}  // namespace Engine
