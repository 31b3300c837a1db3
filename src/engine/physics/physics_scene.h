#pragma once
/// The colliders that take part in queries, and the bounding-volume tree over their world boxes
/// that keeps a ray cast over thousands of them to a few dozen shape tests. The tree is brought
/// up to date lazily, at the first query after a change: rebuilt when a collider came or went,
/// refitted (its boxes grown or shrunk in place) when colliders only moved or changed shape, and
/// rebuilt after kRefitsPerBuild refits, before refitted boxes grow loose. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/math/bounds.h"
#include "core/math/ray.h"
#include "engine/physics/collider.h"

namespace Engine {

class PhysicsScene {
public:
    static PhysicsScene& Instance();

    void Add(Collider* collider);
    void Remove(Collider* collider);
    void ShapeChanged() { shapesDirty_ = true; }
    size_t Count() const { return items_.size(); }

    /// A collider met by a ray, with its crossing; visit returns the distance past which no
    /// further hit is wanted (the nearest so far, or the query's limit).
    using RayVisit = std::function<float(Collider*, const Collider::Crossing&)>;
    /// Calls visit for every collider whose shape the ray crosses between its origin and
    /// maxDistance, roughly nearest first, skipping parts of the tree beyond what visit last
    /// returned.
    void Raycast(const Ray& ray, float maxDistance, const RayVisit& visit);
    /// A collider whose world box a swept sphere may reach; returns as RayVisit does.
    using SweepVisit = std::function<float(Collider*, const Collider::Placement&)>;
    /// Calls visit for every collider whose world box, grown by radius, the ray meets within
    /// maxDistance, in the same order and with the same pruning as Raycast.
    void Sweep(const Ray& ray, float radius, float maxDistance, const SweepVisit& visit);
    using BoxVisit = std::function<bool(Collider*)>;
    /// Calls visit for every collider whose world box meets box; visit returns false to stop.
    void Query(const Bounds& box, const BoxVisit& visit);

private:
    struct Item {
        Collider* collider = nullptr;
        Collider::Placement placement;
        Bounds bounds;
    };
    struct Node {
        Bounds bounds;
        /// For a leaf, its items are order_[first, first + count); else its children are
        /// nodes first and first + 1.
        int32_t first = 0;
        int32_t count = 0;
    };

    /// Refits between rebuilds: moving colliders keep their places in the tree, whose boxes then
    /// overlap more with every move.
    static constexpr int kRefitsPerBuild = 32;

    void Refresh();
    void Build();
    void Refit();
    void BuildNode(int32_t slot, int32_t begin, int32_t end);

    std::vector<Item> items_;
    std::vector<int32_t> order_;
    std::vector<Node> nodes_;
    uint64_t epoch_ = ~uint64_t{0};
    bool shapesDirty_ = true;
    bool treeDirty_ = true;
    bool boundsDirty_ = false;
    int refits_ = 0;
};

}  // namespace Engine
