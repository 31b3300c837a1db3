#pragma once
/// A shape drawn in flat colours: a rectangle, an ellipse or a polygon, filled and outlined.
/// It takes touches inside its shape only.
#include <vector>

#include "core/enum.h"
#include "core/math/color.h"
#include "engine/ui/object.h"

namespace Engine::UI {

KORVANE_ENUM(ShapeType, int32_t, Empty = 0, Rect = 1, Ellipse = 2, Polygon = 3);

class Graph : public Object {
public:
    /// Line widths are in pixels of the object's space; a line is drawn inside the shape.
    void DrawRect(float lineSize, const Color& lineColour, const Color& fillColour);
    void DrawEllipse(float lineSize, const Color& lineColour, const Color& fillColour);
    /// Points in the object's space; the fill is drawn as a fan, so it expects a convex polygon.
    void DrawPolygon(const std::vector<Vector2>& points, float lineSize, const Color& lineColour,
                     const Color& fillColour);
    void Clear();

    ShapeType shape() const { return shape_; }
    Color color() const { return fill_; }
    /// Changes the fill colour, keeping the shape.
    void SetColor(const Color& colour);
    const std::vector<Vector2>& points() const { return points_; }

    bool HitTestLocal(const Vector2& local) const override;
    void Setup(const Json& description) override;

protected:
    void BuildLook(Geometry& geometry) override;

private:
    std::vector<Vector2> Outline() const;

    ShapeType shape_ = ShapeType::Empty;
    std::vector<Vector2> points_;
    float lineSize_ = 0;
    Color line_;
    Color fill_;
};

}  // namespace Engine::UI
