#pragma once
/// Builds a navigation surface from the colliders of its own object and the objects below it (or
/// of every object) and hands it to the navigation system. A rebuild runs on a worker thread; the
/// surface that was there answers queries until the new one is ready, which happens on the main
/// thread in a later frame. A rebuild started while another runs supersedes it.
#include <cstdint>
#include <memory>

#include "core/enum.h"
#include "engine/assets/async_operation.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/scene/component.h"

namespace Engine {

/// Which colliders a surface collects.
KORVANE_ENUM(CollectObjects, int32_t, All = 0, Children = 2);

class NavMeshSurface : public Component {
public:
    CollectObjects collectObjects = CollectObjects::Children;
    /// Area of the ground that no modifier overrides.
    int32_t defaultArea = NavMeshArea::kWalkable;
    NavMeshBuildSettings settings;

    /// Builds now and puts the result in the navigation system.
    void BuildNavMesh();
    /// Rebuilds from the colliders as they are now, on a worker thread.
    std::shared_ptr<AsyncOperation> UpdateNavMesh();
    /// Takes the surface out of the navigation system and forgets it.
    void RemoveData();

    const std::shared_ptr<NavMeshData>& GetNavMeshData() const { return data_; }
    /// Whether a rebuild is still on its way.
    bool Building() const { return pending_ != nullptr; }
    /// What a build would read now; main thread.
    NavMeshBuildSource CollectSources() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    class Rebuild;
    void Take(std::shared_ptr<NavMeshData> data);

    std::shared_ptr<NavMeshData> data_;
    NavMeshDataInstance instance_ = 0;
    std::shared_ptr<Rebuild> pending_;
};

}  // namespace Engine
