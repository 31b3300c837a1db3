/*
 * Keeps the participating colliders in a flat list with cached placements and world boxes, and
 * finds candidates by walking a binary tree of boxes over that list. Add and Remove edit the list
 * and mark the tree stale. Sweep and Query first call Refresh, which recomputes changed boxes and
 * then rebuilds or refits the tree; Raycast is a Sweep of radius 0 with the exact shape test
 * added. The tree refers to items by index through order_, so it must not be walked after a list
 * change until Refresh has run.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <array>

#include "engine/scene/transform.h"

namespace Engine {

namespace {

/// Items a leaf holds: small enough that a leaf costs a few shape tests, large enough to keep
/// the tree shallow.
constexpr int32_t kLeafSize = 4;

/// Where a ray enters a box, or infinity when it misses it within maxDistance.
float EnterBox(const Ray& ray, const Vector3& inverse, const Bounds& box, float maxDistance) {
    const Vector3 lo = box.min(), hi = box.max();
    const std::array<float, 3> o{ray.origin.x, ray.origin.y, ray.origin.z};
    const std::array<float, 3> d{ray.direction.x, ray.direction.y, ray.direction.z};
    const std::array<float, 3> inv{inverse.x, inverse.y, inverse.z};
    const std::array<float, 3> l{lo.x, lo.y, lo.z}, h{hi.x, hi.y, hi.z};
    // The stretch of ray inside every slab seen so far. Entry starts at 0, so a ray starting
    // inside the box enters at 0 and a box behind the origin ends up with exit below entry.
    float entry = 0, exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab never crosses its planes: it is between them all the way or
        // misses the box.
        if (d[axis] == 0) {
            if (o[axis] < l[axis] || o[axis] > h[axis]) return Mathf::Infinity;
            continue;
        }
        float t0 = (l[axis] - o[axis]) * inv[axis], t1 = (h[axis] - o[axis]) * inv[axis];
        // A negative direction meets the high plane first. From 0 with direction -1 and a slab of
        // -4 to -2, t0 = 4 and t1 = 2 swap to enter at 2 and leave at 4.
        if (t0 > t1) std::swap(t0, t1);
        entry = Mathf::Max(entry, t0);
        exit = Mathf::Min(exit, t1);
        if (entry > exit) return Mathf::Infinity;
    }
    return entry;
}

Vector3 Inverse(const Vector3& d) {
    // The 0 is a placeholder that EnterBox does not use, as it handles zero directions separately.
    const auto inv = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

PhysicsScene& PhysicsScene::Instance() {
    static PhysicsScene scene;
    return scene;
}

void PhysicsScene::Add(Collider* collider) {
    // Already listed; a second entry would report the collider twice and leave one behind on
    // removal.
    if (collider->proxy_ >= 0) return;
    collider->proxy_ = static_cast<int32_t>(items_.size());
    Item item;
    item.collider = collider;
    // Computed now because Refresh skips the items when neither the placement epoch nor a shape
    // has changed.
    item.placement = collider->CurrentPlacement();
    item.bounds = collider->WorldBounds(item.placement);
    items_.push_back(item);
    treeDirty_ = true;
}

void PhysicsScene::Remove(Collider* collider) {
    const int32_t index = collider->proxy_;
    if (index < 0) return;
    collider->proxy_ = -1;
    if (index != static_cast<int32_t>(items_.size()) - 1) {
        // The last item fills the gap, so removal takes constant time and its proxy_ must follow.
        // Removing A from A, B, C leaves C, B with C at index 0. Indices in order_ are then out of
        // date, hence the rebuild.
        items_[index] = items_.back();
        items_[index].collider->proxy_ = index;
    }
    items_.pop_back();
    treeDirty_ = true;
}

void PhysicsScene::Refresh() {
    const uint64_t epoch = Transform::PlacementEpoch();
    // While the epoch stands still and no shape changed, the scan over all items is skipped.
    if (epoch != epoch_ || shapesDirty_) {
        for (Item& item : items_) {
            const Collider::Placement placement = item.collider->CurrentPlacement();
            // A changed shape does not say which collider it was, so every box is recomputed in
            // that case.
            if (placement == item.placement && !shapesDirty_) continue;
            item.placement = placement;
            item.bounds = item.collider->WorldBounds(placement);
            boundsDirty_ = true;
        }
        epoch_ = epoch;
        shapesDirty_ = false;
    }
    // After 32 refits, the next change of boxes rebuilds the tree instead.
    if (boundsDirty_ && !treeDirty_ && refits_ >= kRefitsPerBuild) treeDirty_ = true;
    if (treeDirty_) {
        Build();
    } else if (boundsDirty_) {
        Refit();
    }
}

void PhysicsScene::Refit() {
    boundsDirty_ = false;
    ++refits_;
    // Children always stand after their parent, so one backward pass sees them first.
    for (auto i = static_cast<int32_t>(nodes_.size()) - 1; i >= 0; --i) {
        Node& node = nodes_[i];
        if (node.count == 0) {
            node.bounds = nodes_[node.first].bounds;
            node.bounds.Encapsulate(nodes_[node.first + 1].bounds);
            continue;
        }
        node.bounds = items_[order_[node.first]].bounds;
        for (int32_t k = node.first + 1; k < node.first + node.count; ++k)
            node.bounds.Encapsulate(items_[order_[k]].bounds);
    }
}

void PhysicsScene::Build() {
    treeDirty_ = false;
    // A build reads every item's current box, so no refit is left to do.
    boundsDirty_ = false;
    refits_ = 0;
    nodes_.clear();
    order_.resize(items_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int32_t>(i);
    if (items_.empty()) return;
    // Every split has two children and every leaf at least one item, so the tree has fewer than
    // two nodes an item.
    nodes_.reserve(2 * items_.size());
    nodes_.emplace_back();
    BuildNode(0, 0, static_cast<int32_t>(items_.size()));
}

// Fills the existing node at slot with the items order_[begin, end), which must not be empty, and
// recurses until a range fits in a leaf.
void PhysicsScene::BuildNode(int32_t slot, int32_t begin, int32_t end) {
    // Plain floats: this runs over every item once a level, on every rebuild.
    std::array<float, 3> lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}, hi{-lo[0], -lo[0], -lo[0]};
    std::array<float, 3> centreLo = lo, centreHi = hi;
    for (int32_t i = begin; i < end; ++i) {
        const Bounds& b = items_[order_[i]].bounds;
        const std::array<float, 3> c{b.center.x, b.center.y, b.center.z}, e{b.extents.x, b.extents.y, b.extents.z};
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = Mathf::Min(lo[axis], c[axis] - e[axis]);
            hi[axis] = Mathf::Max(hi[axis], c[axis] + e[axis]);
            centreLo[axis] = Mathf::Min(centreLo[axis], c[axis]);
            centreHi[axis] = Mathf::Max(centreHi[axis], c[axis]);
        }
    }
    nodes_[slot].bounds.SetMinMax({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
    if (end - begin <= kLeafSize) {
        nodes_[slot].first = begin;
        nodes_[slot].count = end - begin;
        return;
    }
    // Halves by count along the axis where the centres spread most.
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
        if (centreHi[a] - centreLo[a] > centreHi[axis] - centreLo[axis]) axis = a;
    }
    // Splitting by count ends the recursion even when all centres coincide. Five items split into
    // 2 and 3, both leaves.
    const int32_t middle = begin + (end - begin) / 2;
    // Only the partition around the middle matters, so this avoids a full sort at each level.
    std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end, [&](int32_t a, int32_t b) {
        return Axis(items_[a].bounds.center, axis) < Axis(items_[b].bounds.center, axis);
    });
    // Both children are added together, before recursing, so that they stay adjacent and after
    // their parent. Adding nodes may move the array, which is why the parent is reached by slot
    // and not by a held reference.
    const auto children = static_cast<int32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[slot].first = children;
    nodes_[slot].count = 0;
    BuildNode(children, begin, middle);
    BuildNode(children + 1, middle, end);
}

void PhysicsScene::Raycast(const Ray& ray, float maxDistance, const RayVisit& visit) {
    Sweep(ray, 0, maxDistance, [&](Collider* collider, const Collider::Placement& placement) {
        Collider::Crossing crossing;
        // A negative exit puts the shape wholly behind the origin. A negative entry alone is
        // passed on, leaving visit to decide about rays that start inside.
        if (!collider->Cross(placement, ray, crossing) || crossing.exit < 0) return maxDistance;
        return crossing.entry > maxDistance ? maxDistance : visit(collider, crossing);
    });
}

// Visit must not add or remove colliders, as the walk holds references into the item and node
// lists.
void PhysicsScene::Sweep(const Ray& ray, float radius, float maxDistance, const SweepVisit& visit) {
    Refresh();
    if (nodes_.empty()) return;
    const Vector3 inverse = Inverse(ray.direction);
    const auto enter = [&](const Bounds& bounds, float limit) {
        Bounds grown = bounds;
        // The sphere can touch the box only where its centre is within this grown box. Its corners
        // reach a little too far, so visit must still test the shape.
        grown.extents += Vector3::one * radius;
        return EnterBox(ray, inverse, grown, limit);
    };
    float limit = maxDistance;
    struct Pending {
        int32_t node;
        float entry;
    };
    std::vector<Pending> stack;
    stack.reserve(64);
    const float rootEntry = enter(nodes_[0].bounds, limit);
    if (rootEntry != Mathf::Infinity) stack.push_back({0, rootEntry});
    while (!stack.empty()) {
        const Pending pending = stack.back();
        stack.pop_back();
        // The limit may have dropped since this node was pushed.
        if (pending.entry > limit) continue;
        const Node& node = nodes_[pending.node];
        if (node.count > 0) {
            for (int32_t i = node.first; i < node.first + node.count; ++i) {
                const Item& item = items_[order_[i]];
                if (enter(item.bounds, limit) == Mathf::Infinity) continue;
                // The limit only ever shrinks, whatever visit returns.
                limit = Mathf::Min(limit, visit(item.collider, item.placement));
            }
            continue;
        }
        // The nearer child goes on top, so it is searched first and can prune the other.
        const float a = enter(nodes_[node.first].bounds, limit);
        const float b = enter(nodes_[node.first + 1].bounds, limit);
        const Pending near{a <= b ? node.first : node.first + 1, Mathf::Min(a, b)};
        const Pending far{a <= b ? node.first + 1 : node.first, Mathf::Max(a, b)};
        if (far.entry != Mathf::Infinity) stack.push_back(far);
        if (near.entry != Mathf::Infinity) stack.push_back(near);
    }
}

void PhysicsScene::Query(const Bounds& box, const BoxVisit& visit) {
    Refresh();
    if (nodes_.empty()) return;
    std::vector<int32_t> stack{0};
    while (!stack.empty()) {
        const Node& node = nodes_[stack.back()];
        stack.pop_back();
        if (!node.bounds.Intersects(box)) continue;
        if (node.count == 0) {
            // Boxes have no nearest-first order, so the children go on in any order.
            stack.push_back(node.first);
            stack.push_back(node.first + 1);
            continue;
        }
        for (int32_t i = node.first; i < node.first + node.count; ++i) {
            const Item& item = items_[order_[i]];
            // The leaf's box covers several items, so each is checked on its own.
            if (item.bounds.Intersects(box) && !visit(item.collider)) return;
        }
    }
}

}  // namespace Engine
