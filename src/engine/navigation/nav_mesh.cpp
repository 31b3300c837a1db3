/*
 * Keeps the process-wide list of surfaces and answers queries by walking it in the order of
 * adding. Changes to the list raise a version number, which the agents' crowd compares with its
 * own to learn that it must be made again.
 */
#include "engine/navigation/nav_mesh.h"

#include <limits>
#include <utility>

namespace Engine {

namespace {

struct Registry {
    std::vector<std::pair<NavMeshDataInstance, std::shared_ptr<NavMeshData>>> items;
    NavMeshDataInstance next = 1;
    uint64_t version = 0;
};

Registry& Items() {
    static Registry registry;
    return registry;
}

}  // namespace

// Ids start at 1 and rise with each addition, so removing a surface doesn't free its id for the
// next. The data must not be null, since queries call it directly.
NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    Registry& r = Items();
    r.items.emplace_back(r.next, std::move(data));
    ++r.version;
    return r.next++;
}

// The entry keeps its position, which matters because path queries take the first surface that
// answers. An unknown id changes nothing, not even the version.
void NavMesh::ReplaceNavMeshData(NavMeshDataInstance instance, std::shared_ptr<NavMeshData> data) {
    Registry& r = Items();
    for (auto& [id, held] : r.items) {
        if (id == instance) {
            held = std::move(data);
            ++r.version;
        }
    }
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    Registry& r = Items();
    std::erase_if(r.items, [&](const auto& item) { return item.first == instance; });
    ++r.version;
}

void NavMesh::RemoveAllNavMeshData() {
    Items().items.clear();
    ++Items().version;
}

std::vector<std::shared_ptr<NavMeshData>> NavMesh::AllData() {
    std::vector<std::shared_ptr<NavMeshData>> all;
    for (const auto& item : Items().items)
        all.push_back(item.second);
    return all;
}

uint64_t NavMesh::Version() { return Items().version; }

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
    hit = {};
    hit.distance = std::numeric_limits<float>::infinity();
    for (const auto& item : Items().items) {
        Vector3 found;
        if (!item.second->SamplePosition(position, maxDistance, areaMask, found)) continue;
        const float distance = Vector3::Distance(found, position);
        // The first find is taken whatever its distance; later ones must be strictly nearer, so a
        // tie stays with the earlier surface.
        if (!hit.hit || distance < hit.distance) hit = {found, distance, true};
    }
    return hit.hit;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int32_t areaMask, NavMeshPath& path) {
    path.ClearCorners();
    for (const auto& item : Items().items) {
        path.status_ = item.second->CalculatePath(from, to, areaMask, path.corners_);
        if (path.status_ != NavMeshPathStatus::PathInvalid) return true;
    }
    return false;
}

}  // namespace Engine
