#pragma once
/// The toolkit's mesh builder. Looks are built as textured, tinted triangles in UI coordinates
/// (pixels, origin top left, y down) and gathered into a draw list of batches, one draw each. A
/// primitive joins the latest batch of its texture when nothing drawn after that batch overlaps
/// it, so that what looks the same stays the same while a screen of panels, each of a background
/// and a few textures, draws in a few batches. Nothing here knows the toolkit's objects: the
/// engine's own controls build into the same lists.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/math/color.h"
#include "core/math/rect.h"
#include "core/math/vector.h"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace Engine::UI {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color32 colour;
};

/// A placement in the plane: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This placement after `inner`: (this * inner)(p) == this(inner(p)).
    Affine operator*(const Affine& inner) const;
    Affine Inverse() const;

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float x, float y) { return {x, 0, 0, y, 0, 0}; }
    /// Clockwise on screen, as y points down.
    static Affine Rotate(float degrees);
};

/// Triangles of one texture in an object's own space.
struct Primitive {
    std::shared_ptr<Texture> texture;  // none draws untextured (white)
    /// Draws with this material, its main texture set to `texture`; none takes the toolkit's.
    std::shared_ptr<Material> material;
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    /// A rectangle; `uv` is in texture space (origin bottom left), its top edge at uv.yMax().
    void AddQuad(const Rect& rect, const Rect& uv, Color32 colour);
    /// A convex polygon, as a fan from its first point; every vertex samples `uv`.
    void AddConvex(const std::vector<Vector2>& points, Color32 colour, Vector2 uv = {0.5f, 0.5f});
    /// A closed outline of `width` pixels inside the polygon's edges.
    void AddOutline(const std::vector<Vector2>& points, float width, Color32 colour);
};

/// What an object draws, cached until its look changes.
using Geometry = std::vector<Primitive>;

class DrawList {
public:
    struct Batch {
        std::shared_ptr<Texture> texture;
        bool grayed = false;
        std::shared_ptr<Material> material;
        std::vector<UIVertex> vertices;
        std::vector<uint32_t> indices;
        /// Rectangles of list space that hold every vertex: a few, each merged into the one it
        /// grows least once there are enough, so that overlap tests stay cheap and close.
        std::vector<Rect> regions;
        bool Overlaps(const Rect& area) const;
        void Cover(const Rect& area);
    };

    /// Adds an object's geometry placed in list space, its alpha multiplied in, cut to a clip
    /// rectangle of list space when given.
    void Append(const Geometry& geometry, const Affine& placement, float alpha, bool grayed,
                const std::optional<Rect>& clip);
    void Clear() { batches_.clear(); }
    const std::vector<Batch>& Batches() const { return batches_; }

private:
    Batch& BatchFor(const Primitive& look, bool grayed, const Rect& bounds);
    void Add(const Primitive& look, bool grayed, const std::vector<UIVertex>& vertices,
             const std::vector<uint32_t>& indices);
    std::vector<Batch> batches_;
};

/// Cuts a convex polygon to an axis-aligned rectangle, interpolating texture and colour.
std::vector<UIVertex> ClipPolygon(std::vector<UIVertex> polygon, const Rect& clip);

}  // namespace Engine::UI
