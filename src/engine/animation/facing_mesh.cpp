/*
 * Builds camera-facing quads and ribbons as world-space vertices in plain arrays and copies them
 * into a mesh. Begin must come first for a view: it takes the camera axes that AddQuad and
 * AddRibbon lay their corners along, and empties the arrays. Both go through AddVertex, which
 * keeps positions, texture coordinates and colours equally long and grows the bounds. The mesh
 * keeps its old geometry until Commit.
 */
#include "engine/animation/facing_mesh.h"

#include <cmath>

#include "engine/render/mesh.h"

namespace Engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The unit vector along v, or none when v is too short to have a direction.
Vector3 Direction(const Vector3& v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector3();
}

}  // namespace

FacingMesh::FacingMesh() : mesh_(std::make_shared<Mesh>()) {}

FacingMesh::~FacingMesh() = default;

void FacingMesh::Begin(const Matrix4x4& view) {
    // The rows of the view's rotation are the camera's axes in world space.
    right_ = Direction(Vector3(view(0, 0), view(0, 1), view(0, 2)));
    up_ = Direction(Vector3(view(1, 0), view(1, 1), view(1, 2)));
    back_ = Direction(Vector3(view(2, 0), view(2, 1), view(2, 2)));
    positions_.clear();
    uv_.clear();
    colours_.clear();
    indices_.clear();
    bounds_ = Bounds();
    hasBounds_ = false;
}

void FacingMesh::AddVertex(const Vector3& p, float u, float v, const Color32& c) {
    positions_.push_back(p);
    uv_.emplace_back(u, v);
    colours_.push_back(c);
    // The first vertex replaces the default box, which would otherwise stay part of the bounds.
    if (!hasBounds_) {
        bounds_.center = p;
        bounds_.extents = Vector3();
        hasBounds_ = true;
    } else {
        bounds_.Encapsulate(p);
    }
}

void FacingMesh::AddQuad(const Vector3& centre, float size, float rotation, const Color& color) {
    if (!Finite(centre) || !(size > 0) || !std::isfinite(size)) return;
    const float radians = std::isfinite(rotation) ? rotation * 0.017453292f : 0;
    const float c = std::cos(radians) * size * 0.5f;
    const float s = std::sin(radians) * size * 0.5f;
    // Half-edges of the square: size 2 gives right_ and up_ at 0 degrees, and up_ and minus right_
    // at 90.
    const Vector3 across = right_ * c + up_ * s;
    const Vector3 along = up_ * c - right_ * s;
    const auto base = static_cast<int32_t>(positions_.size());
    const Color32 tint(color);
    AddVertex(centre - across - along, 0, 0, tint);
    AddVertex(centre + across - along, 1, 0, tint);
    AddVertex(centre + across + along, 1, 1, tint);
    AddVertex(centre - across + along, 0, 1, tint);
    for (const int32_t i : {0, 2, 1, 0, 3, 2})
        indices_.push_back(base + i);
}

void FacingMesh::AddRibbon(std::span<const RibbonPoint> points, bool loop) {
    const size_t n = points.size();
    if (n < 2) return;
    const auto base = static_cast<int32_t>(positions_.size());
    Vector3 lastSide = right_;
    for (size_t i = 0; i < n; ++i) {
        const RibbonPoint& p = points[i];
        // The tangent at a point averages the segments on either side of it.
        const size_t before = i > 0 ? i - 1 : (loop ? n - 1 : i);
        // An open ribbon's ends use their single segment; in a loop of 4, point 0 takes its
        // tangent from point 3 to point 1.
        const size_t after = i + 1 < n ? i + 1 : (loop ? 0 : i);
        const Vector3 tangent = Direction(points[after].position - points[before].position);
        Vector3 side = Direction(Vector3::Cross(tangent, back_));
        if (side == Vector3()) side = lastSide;  // along the view: keep the last good side
        lastSide = side;
        // A negative or non-finite width becomes 0 rather than skipping the point, because the
        // indices below count on two vertices per point.
        const float half = std::isfinite(p.width) ? std::max(p.width, 0.0f) * 0.5f : 0;
        const Color32 tint(p.color);
        AddVertex(p.position - side * half, p.u, 0, tint);
        AddVertex(p.position + side * half, p.u, 1, tint);
    }
    const size_t segments = loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const auto a = base + static_cast<int32_t>(2 * i);
        // The modulo joins a loop's last point to its first: with 3 points, segment 2 runs from
        // vertices 4 and 5 to vertices 0 and 1, counted from base.
        const auto b = base + static_cast<int32_t>(2 * ((i + 1) % n));
        for (const int32_t k : {a, b, a + 1, a + 1, b, b + 1})
            indices_.push_back(k);
    }
}

void FacingMesh::Commit() {
    // Cleared first, so that old triangles do not refer to a shorter vertex list.
    mesh_->Clear();
    mesh_->SetVertices(positions_);
    mesh_->SetUVs(uv_);
    mesh_->SetColors32(colours_);
    mesh_->SetTriangles(indices_);
    mesh_->SetBounds(bounds_);
}

}  // namespace Engine
