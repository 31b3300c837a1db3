#pragma once
/// Geometry that faces the camera, rebuilt for each view: billboard quads (particles) and ribbons
/// along a polyline (trails, lines). Vertices are in world space; the ribbon turns its flat side
/// to the view direction, and its texture's u runs along it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/math/bounds.h"
#include "core/math/color.h"
#include "core/math/matrix.h"
#include "core/math/vector.h"

namespace Engine {

class Material;
class Mesh;

/// What trails, lines and particles draw with when given no material: "Sprites/Default".
const std::shared_ptr<Material>& DefaultEffectMaterial();

struct RibbonPoint {
    Vector3 position;  // world
    float width = 1;   // world units
    Color color{1, 1, 1, 1};
    float u = 0;  // texture coordinate along the ribbon
};

class FacingMesh {
public:
    FacingMesh();
    ~FacingMesh();

    /// Starts again for a view given by its world to view matrix.
    void Begin(const Matrix4x4& worldToView);
    /// A square of `size` world units centred on `centre`, turned by `rotation` degrees about the
    /// view direction.
    void AddQuad(const Vector3& centre, float size, float rotation, const Color& color);
    /// A ribbon through the points; with `loop`, it closes back to the first.
    void AddRibbon(std::span<const RibbonPoint> points, bool loop);
    /// Hands the geometry to the mesh, which reaches the GPU at its next draw.
    void Commit();

    bool empty() const { return indices_.empty(); }
    Mesh& mesh() { return *mesh_; }
    /// The world box of what was added since Begin.
    const Bounds& bounds() const { return bounds_; }

private:
    void AddVertex(const Vector3& p, float u, float v, const Color32& c);

    std::shared_ptr<Mesh> mesh_;
    Vector3 right_;
    Vector3 up_;
    Vector3 back_;
    std::vector<Vector3> positions_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colours_;
    std::vector<int32_t> indices_;
    Bounds bounds_;
    bool hasBounds_ = false;
};

}  // namespace Engine
