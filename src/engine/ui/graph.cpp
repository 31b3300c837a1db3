/*
 * Holds the description of one shape and derives both its triangles and its touch area from it.
 * The drawing calls, Clear and SetColor only store values and invalidate the look; BuildLook then
 * works from the outline at the current size, so rectangles and ellipses follow the object while
 * polygon points stay as given. Hit tests use the shape's own formula, not the triangles. Setup
 * turns a JSON description into the same calls.
 */
#include "engine/ui/graph.h"

#include <cmath>

namespace Engine::UI {

void Graph::DrawRect(float lineSize, const Color& lineColour, const Color& fillColour) {
    shape_ = ShapeType::Rect;
    lineSize_ = lineSize, line_ = lineColour, fill_ = fillColour;
    InvalidateLook();
}

void Graph::DrawEllipse(float lineSize, const Color& lineColour, const Color& fillColour) {
    shape_ = ShapeType::Ellipse;
    lineSize_ = lineSize, line_ = lineColour, fill_ = fillColour;
    InvalidateLook();
}

void Graph::DrawPolygon(const std::vector<Vector2>& points, float lineSize, const Color& lineColour,
                        const Color& fillColour) {
    shape_ = ShapeType::Polygon;
    points_ = points;
    lineSize_ = lineSize, line_ = lineColour, fill_ = fillColour;
    InvalidateLook();
}

void Graph::Clear() {
    shape_ = ShapeType::Empty;
    points_.clear();
    InvalidateLook();
}

void Graph::SetColor(const Color& colour) {
    fill_ = colour;
    InvalidateLook();
}

std::vector<Vector2> Graph::Outline() const {
    const float w = width(), h = height();
    switch (shape_) {
        case ShapeType::Rect:
            return {{0, 0}, {w, 0}, {w, h}, {0, h}};
        case ShapeType::Ellipse: {
            // One segment for every 4 pixels of width plus height, within limits: 100 by 60 gives
            // 40, while 10 by 10 is raised from 5 to 12.
            const int segments = std::clamp(static_cast<int>((w + h) / 4), 12, 96);
            std::vector<Vector2> out;
            for (int i = 0; i < segments; ++i) {
                const float t = 6.28318530718f * static_cast<float>(i) / static_cast<float>(segments);
                out.emplace_back(w / 2 + std::cos(t) * w / 2, h / 2 + std::sin(t) * h / 2);
            }
            return out;
        }
        case ShapeType::Polygon:
            return points_;
        default:
            return {};
    }
}

void Graph::BuildLook(Geometry& geometry) {
    const std::vector<Vector2> outline = Outline();
    if (outline.size() < 3) return;
    Primitive primitive;
    // The fill goes in first, so that the line in the same primitive paints over its edge.
    if (fill_.a > 0) primitive.AddConvex(outline, Color32(fill_));
    if (lineSize_ > 0 && line_.a > 0) primitive.AddOutline(outline, lineSize_, Color32(line_));
    geometry.push_back(std::move(primitive));
}

bool Graph::HitTestLocal(const Vector2& p) const {
    switch (shape_) {
        case ShapeType::Rect:
            return Object::HitTestLocal(p);
        case ShapeType::Ellipse: {
            // An ellipse without width or height has no inside, and would divide by zero below.
            if (width() <= 0 || height() <= 0) return false;
            const float dx = (p.x - width() / 2) / (width() / 2), dy = (p.y - height() / 2) / (height() / 2);
            // Offsets are in half-axes, so the edge is at exactly 1 and counts as a hit.
            return dx * dx + dy * dy <= 1;
        }
        case ShapeType::Polygon: {
            bool inside = false;  // crossings of a ray towards +x
            for (size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
                const Vector2 a = points_[i], b = points_[j];
                // Comparing both ends the same way counts a corner shared by two edges once and
                // skips level edges, so the division never sees equal heights.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside;
        }
        default:
            return false;
    }
}

void Graph::Setup(const Json& d) {
    Object::Setup(d);
    const std::string shape = d["shape"].AsString("empty");  // a placeholder unless it says otherwise
    const float lineSize = static_cast<float>(d["lineSize"].AsDouble(0));
    const Color line = ParseColour(d["lineColor"].AsString(), Color32(0, 0, 0, 255));
    const Color fill = ParseColour(d["fillColor"].AsString(), Color32(255, 255, 255, 255));
    if (shape == "ellipse") {
        DrawEllipse(lineSize, line, fill);
    } else if (shape == "polygon") {
        std::vector<Vector2> points;
        // Points are a flat list of x, y pairs; an odd number left at the end is dropped.
        for (size_t i = 0; i + 1 < d["points"].Size(); i += 2)
            points.emplace_back(static_cast<float>(d["points"][i].AsDouble()),
                                static_cast<float>(d["points"][i + 1].AsDouble()));
        DrawPolygon(points, lineSize, line, fill);
    } else if (shape == "empty") {
        Clear();
    } else {
        // Any other name ends up as a rectangle.
        DrawRect(lineSize, line, fill);
    }
}

}  // namespace Engine::UI
