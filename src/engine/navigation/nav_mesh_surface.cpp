/*
 * Turns box colliders into triangles and area volumes, has a mesh built from them, and keeps the
 * result registered with the navigation system while the component is active. Immediate and
 * background builds share CollectSources for input and Take for output. The scene is read before
 * any work is handed to a worker, which sees only the copied source. pending_ names the one
 * rebuild whose result is still wanted, and a nonzero instance_ means that data_ is registered.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <algorithm>
#include <array>

#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Engine {

namespace {

/// The corners of a box collider in world space; bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
std::array<Vector3, 8> WorldCorners(const BoxCollider& box) {
    const Transform& t = *box.GetTransform();
    const Vector3 half = box.Size() * 0.5f;
    std::array<Vector3, 8> corners;
    // Index 6 is binary 110, so it picks -x, +y, +z; the face table in AddTriangles depends on
    // this numbering.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        corners[i] = t.TransformPoint(box.Center() + local);
    }
    return corners;
}

void AddTriangles(NavMeshBuildSource& source, const std::array<Vector3, 8>& corners) {
    // Faces wound counter-clockwise seen from outside an unmirrored box, so the top one is walkable.
    static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                         {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // Indices count from the vertices already there, so boxes can share one source. The top face
    // {2, 6, 7, 3} becomes triangles 2-6-7 and 2-7-3, shifted by base.
    const int base = static_cast<int>(source.vertices.size());
    source.vertices.insert(source.vertices.end(), corners.begin(), corners.end());
    for (const auto& f : kFaces) {
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]})
            source.triangles.push_back(base + k);
    }
}

/// The convex outline of the corners seen from above, counter-clockwise.
std::vector<Vector3> Footprint(std::array<Vector3, 8> corners) {
    // A monotone chain hull: after sorting by x, then z, one pass builds one side of the outline
    // and the reversed pass builds the other. Only x and z decide; each point keeps its own y.
    std::sort(corners.begin(), corners.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    const auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t floor = hull.size();
        for (int i = 0; i < 8; ++i) {
            const Vector3& p = corners[pass == 0 ? i : 7 - i];
            // Dropping zero turns as well removes duplicates and points on a straight edge: an
            // upright box projects its eight corners onto four places, and the hull ends with four
            // points. The floor keeps the second pass from eating into the first chain.
            while (hull.size() >= floor + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        // The last point of each pass is the first of the other, so it is dropped here to appear
        // once.
        hull.pop_back();
    }
    return hull;
}

// The nearest enabled modifier wins as a whole, starting with the object itself. An inner one
// without overrideArea therefore hides an area set further up; settings are not merged.
const NavMeshModifier* ModifierOf(const SceneObject& object) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        if (const auto* m = t->GetSceneObject()->GetComponent<NavMeshModifier>(); m && m->Enabled()) return m;
    }
    return nullptr;
}

std::vector<BoxCollider*> Colliders(const NavMeshSurface& surface) {
    if (surface.collectObjects == CollectObjects::Children)
        return surface.GetSceneObject()->GetComponentsInChildren<BoxCollider>();
    std::vector<BoxCollider*> all;
    for (const auto& object : World::Current().Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (BoxCollider* box : object->GetComponents<BoxCollider>())
            all.push_back(box);
    }
    return all;
}

}  // namespace

// One background build. The worker's lambda shares ownership of the source and result and holds
// neither the surface nor this operation, so the surface may go away while it runs.
class NavMeshSurface::Rebuild : public AsyncOperation {
public:
    Rebuild(NavMeshSurface* surface, NavMeshBuildSource source)
        : surface_(surface), source_(std::make_shared<NavMeshBuildSource>(std::move(source))) {}

    void Begin() {
        auto source = source_;
        auto result = result_;
        StartWork([source, result] {
            try {
                result->data = BuildNavMeshData(*source);
            } catch (...) {
                // The exception is carried over in the result, so that Complete can report it
                // against the surface.
                result->error = std::current_exception();
            }
        });
    }

private:
    struct Result {
        std::shared_ptr<NavMeshData> data;
        std::exception_ptr error;
    };

    void Complete() override {
        NavMeshSurface* surface = surface_.Get();
        // A surface gone, or one that started a newer rebuild, has no use for this one.
        if (!surface || surface->pending_.get() != this) return;
        surface->pending_.reset();
        if (!result_->error) return surface->Take(std::move(result_->data));
        // A failed rebuild keeps the surface that was there.
        try {
            std::rethrow_exception(result_->error);
        } catch (const std::exception& e) {
            Debug::LogException(e, "rebuilding the navigation surface of " + surface->Name());
        }
    }

    Ref<NavMeshSurface> surface_;
    std::shared_ptr<NavMeshBuildSource> source_;
    std::shared_ptr<Result> result_ = std::make_shared<Result>();
};

NavMeshBuildSource NavMeshSurface::CollectSources() const {
    NavMeshBuildSource source;
    source.settings = settings;
    for (BoxCollider* box : Colliders(*this)) {
        if (!box->IsActiveAndEnabled() || box->IsTrigger()) continue;
        const NavMeshModifier* modifier = ModifierOf(*box->GetSceneObject());
        if (modifier && modifier->ignoreFromBuild) continue;
        const std::array<Vector3, 8> corners = WorldCorners(*box);
        AddTriangles(source, corners);
        // The box's triangles are already in the source, so a box with another area still shapes
        // the ground; the volume only marks it. A walkable box needs no volume.
        const int32_t area = modifier && modifier->overrideArea ? modifier->area : defaultArea;
        if (area == NavMeshArea::kWalkable) continue;
        // Heights span the turned box: corners from y 0 to 1 with agentClimb 0.4 give a volume
        // from 0 to 1.4.
        auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                               [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
        // Up to a step above the top, so that the ground level with the box's top is covered.
        source.volumes.push_back({Footprint(corners), low->y, high->y + settings.agentClimb, area});
    }
    return source;
}

void NavMeshSurface::BuildNavMesh() {
    // Disowns a running rebuild, so that its older result cannot replace this one later.
    pending_.reset();
    Take(BuildNavMeshData(CollectSources()));
}

std::shared_ptr<AsyncOperation> NavMeshSurface::UpdateNavMesh() {
    auto rebuild = std::make_shared<Rebuild>(this, CollectSources());
    // Stored before the work starts, because Complete accepts a result only from the operation
    // held here. An earlier rebuild still runs to its end, but its result is dropped.
    pending_ = rebuild;
    rebuild->Begin();
    return rebuild;
}

void NavMeshSurface::Take(std::shared_ptr<NavMeshData> data) {
    data_ = std::move(data);
    // A disabled surface only stores the data; OnEnable registers it later. When already
    // registered, the data is swapped under the same instance.
    if (!IsActiveAndEnabled()) return;
    if (instance_)
        NavMesh::ReplaceNavMeshData(instance_, data_);
    else
        instance_ = NavMesh::AddNavMeshData(data_);
}

void NavMeshSurface::RemoveData() {
    // Without this, a rebuild still running would bring the surface back after its removal.
    pending_.reset();
    if (instance_) NavMesh::RemoveNavMeshData(instance_);
    instance_ = 0;
    data_.reset();
}

void NavMeshSurface::OnEnable() {
    // The instance test prevents a second registration of the same data.
    if (data_ && !instance_) instance_ = NavMesh::AddNavMeshData(data_);
}

void NavMeshSurface::OnDisable() {
    // data_ and pending_ are left alone, so enabling again needs no new build, and a rebuild that
    // ends meanwhile still updates the data.
    if (instance_) NavMesh::RemoveNavMeshData(instance_);
    instance_ = 0;
}

}  // namespace Engine
