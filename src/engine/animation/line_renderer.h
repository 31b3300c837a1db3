#pragma once
/// Draws a ribbon through a list of points, in world space or in its object's space.
#include <cstdint>
#include <vector>

#include "engine/animation/ribbon_renderer.h"

namespace Engine {

class LineRenderer : public RibbonRenderer {
public:
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;

    int32_t positionCount() const { return static_cast<int32_t>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end.
    void SetPositionCount(int32_t count);
    /// Throws OutOfRangeError for an index outside the points.
    Vector3 GetPosition(int32_t index) const;
    void SetPosition(int32_t index, const Vector3& position);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

protected:
    void WorldPoints(std::vector<Vector3>& points) const override;
    bool Loops() const override { return loop; }

private:
    void CheckIndex(int32_t index) const;
    std::vector<Vector3> positions_;
};

}  // namespace Engine
