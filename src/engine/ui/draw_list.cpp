/*
 * Places cached geometry in list space and gathers it into batches. Append copies each primitive's
 * vertices, transforms and fades them, cuts them to the clip rectangle if there is one, and hands
 * them to Add, which measures their bounds and joins them to the batch BatchFor picks. The order
 * of Append calls is the paint order: a primitive may slip back only past batches whose regions it
 * does not overlap, so Cover must record the bounds of all that is added.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::UI {

// The inner axes pass through this matrix without its offset, the inner offset with it.
// Translate(10, 0) * Scale(2, 2) takes (3, 0) to (16, 0); the other order gives (26, 0).
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    // A placement flattened to almost no area has no usable inverse; the zero result sends every
    // point to (0, 0) instead of dividing by almost nothing.
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the old one run through the inverted axes and negated: a scale of 2 with tx 10
    // gives ia 0.5 and a new tx of -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::Rotate(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

void Primitive::AddQuad(const Rect& rect, const Rect& uv, Color32 colour) {
    // Indices count from the vertices already present, so several shapes can share one primitive.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMax()}, colour});
    vertices.push_back({{rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMax()}, colour});
    vertices.push_back({{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMin()}, colour});
    vertices.push_back({{rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMin()}, colour});
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(first + i);
}

void Primitive::AddConvex(const std::vector<Vector2>& points, Color32 colour, Vector2 uv) {
    if (points.size() < 3) return;
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const Vector2& p : points)
        vertices.push_back({p, uv, colour});
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

void Primitive::AddOutline(const std::vector<Vector2>& points, float width, Color32 colour) {
    if (points.size() < 3 || width <= 0) return;
    Vector2 centre;
    for (const Vector2& p : points)
        centre = centre + p;
    centre = centre / static_cast<float>(points.size());
    const auto first = static_cast<uint32_t>(vertices.size());
    const auto n = static_cast<uint32_t>(points.size());
    for (const Vector2& p : points) {
        const Vector2 towards = centre - p;
        const float length = towards.magnitude();
        // The inner point lies `width` along the line to the points' average. A point no farther
        // than that from the centre stops there, so the ring cannot fold over itself and a zero
        // length is not divided by.
        const Vector2 inner = length > width ? p + towards * (width / length) : centre;
        vertices.push_back({p, {0.5f, 0.5f}, colour});
        vertices.push_back({inner, {0.5f, 0.5f}, colour});
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t o0 = first + 2 * i, i0 = o0 + 1;
        // Outer and inner vertices alternate, and the modulo closes the ring: of four points, the
        // last edge joins vertices 6 and 7 to 0 and 1.
        const uint32_t o1 = first + 2 * ((i + 1) % n), i1 = o1 + 1;
        for (const uint32_t v : {o0, o1, i1, o0, i1, i0})
            indices.push_back(v);
    }
}

namespace {

UIVertex Lerp(const UIVertex& p, const UIVertex& q, float t) {
    const auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {p.position + (q.position - p.position) * t, p.uv + (q.uv - p.uv) * t,
            Color32(mix(p.colour.r, q.colour.r), mix(p.colour.g, q.colour.g), mix(p.colour.b, q.colour.b),
                    mix(p.colour.a, q.colour.a))};
}

/// Keeps the part of the polygon where `distance` (positive inside) is at least 0.
template <class F>
std::vector<UIVertex> CutBy(const std::vector<UIVertex>& polygon, F&& distance) {
    // One Sutherland-Hodgman pass: walks the edges in order, keeping inside corners and adding a
    // point wherever an edge crosses the line.
    std::vector<UIVertex> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const UIVertex& p = polygon[i];
        const UIVertex& q = polygon[(i + 1) % polygon.size()];
        const float dp = distance(p.position), dq = distance(q.position);
        if (dp >= 0) out.push_back(p);
        // Distances of 3 and -1 cross at t = 0.75. The two lie on different sides here, so the
        // divisor is not zero.
        if ((dp >= 0) != (dq >= 0)) out.push_back(Lerp(p, q, dp / (dp - dq)));
    }
    return out;
}

}  // namespace

// Cuts by one side after another, each working on what the last one left. A triangle can come out
// with up to seven corners, or with none.
std::vector<UIVertex> ClipPolygon(std::vector<UIVertex> polygon, const Rect& clip) {
    polygon = CutBy(polygon, [&](Vector2 p) { return p.x - clip.xMin(); });
    polygon = CutBy(polygon, [&](Vector2 p) { return clip.xMax() - p.x; });
    polygon = CutBy(polygon, [&](Vector2 p) { return p.y - clip.yMin(); });
    polygon = CutBy(polygon, [&](Vector2 p) { return clip.yMax() - p.y; });
    return polygon;
}

namespace {

constexpr size_t kLookBack = 64;  // batches a primitive may pass on its way to one of its texture
constexpr size_t kRegions = 16;   // rectangles a batch keeps of where it draws

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not
    // overlap and so do not keep a primitive from moving back.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                            std::max(a.yMax(), b.yMax()));
}

}  // namespace

bool DrawList::Batch::Overlaps(const Rect& area) const {
    return std::any_of(regions.begin(), regions.end(), [&](const Rect& r) { return Overlap(r, area); });
}

void DrawList::Batch::Cover(const Rect& area) {
    if (regions.size() < kRegions) {
        regions.push_back(area);
        return;
    }
    // When the list is full, the area joins the region whose size it raises least: a 10 by 10
    // region grows by 100 for an equal one beside it, by 200 for one a further 10 away. Regions
    // never shrink, so a merged one may claim empty space, which can cost an extra batch but not
    // the paint order.
    size_t best = 0;
    float growth = std::numeric_limits<float>::max();
    for (size_t i = 0; i < regions.size(); ++i) {
        const Rect u = Union(regions[i], area);
        const float g = u.width * u.height - regions[i].width * regions[i].height;
        if (g < growth) growth = g, best = i;
    }
    regions[best] = Union(regions[best], area);
}

// The returned reference holds only until the next batch is pushed, which may move the vector's
// elements.
DrawList::Batch& DrawList::BatchFor(const Primitive& look, bool grayed, const Rect& bounds) {
    for (size_t i = batches_.size(), passed = 0; i-- > 0 && passed < kLookBack; ++passed) {
        Batch& b = batches_[i];
        // Tested before the overlap, since a primitive may cover its own batch: its triangles go
        // at the end and are drawn after those already there.
        if (b.texture == look.texture && b.grayed == grayed && b.material == look.material) return b;
        if (b.Overlaps(bounds)) break;  // it must stay drawn over this batch
    }
    batches_.push_back({look.texture, grayed, look.material, {}, {}, {}});
    return batches_.back();
}

void DrawList::Add(const Primitive& look, bool grayed, const std::vector<UIVertex>& vertices,
                   const std::vector<uint32_t>& indices) {
    // Clipping may leave nothing; leaving here protects the read of vertices[0] and avoids an
    // empty batch.
    if (indices.empty()) return;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (const UIVertex& v : vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    const Rect bounds = Rect::MinMaxRect(x0, y0, x1, y1);
    Batch& batch = BatchFor(look, grayed, bounds);
    batch.Cover(bounds);
    const auto first = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (const uint32_t i : indices)
        batch.indices.push_back(first + i);
}

void DrawList::Append(const Geometry& geometry, const Affine& placement, float alpha, bool grayed,
                      const std::optional<Rect>& clip) {
    for (const Primitive& primitive : geometry) {
        if (primitive.indices.empty()) continue;
        // A copy, because the geometry is the object's cache and must stay in its own space for
        // the next placement.
        std::vector<UIVertex> placed = primitive.vertices;
        for (UIVertex& v : placed) {
            v.position = placement.Apply(v.position);
            v.colour.a = static_cast<uint8_t>(std::lround(v.colour.a * std::clamp(alpha, 0.0f, 1.0f)));
        }
        if (!clip) {
            Add(primitive, grayed, placed, primitive.indices);
            continue;
        }
        std::vector<UIVertex> kept;
        std::vector<uint32_t> indices;
        // The clip is in list space, so triangles are cut after placement. Each gets its own
        // vertices: a quad's four become six even when nothing is cut away.
        for (size_t t = 0; t + 2 < primitive.indices.size(); t += 3) {
            std::vector<UIVertex> triangle = {placed[primitive.indices[t]], placed[primitive.indices[t + 1]],
                                              placed[primitive.indices[t + 2]]};
            const bool inside = std::all_of(triangle.begin(), triangle.end(), [&](const UIVertex& v) {
                return v.position.x >= clip->xMin() && v.position.x <= clip->xMax() && v.position.y >= clip->yMin() &&
                       v.position.y <= clip->yMax();
            });
            if (!inside) triangle = ClipPolygon(std::move(triangle), *clip);
            if (triangle.size() < 3) continue;
            const auto first = static_cast<uint32_t>(kept.size());
            kept.insert(kept.end(), triangle.begin(), triangle.end());
            for (uint32_t i = 1; i + 1 < triangle.size(); ++i)
                indices.insert(indices.end(), {first, first + i, first + i + 1});
        }
        Add(primitive, grayed, kept, indices);
    }
}

}  // namespace Engine::UI
