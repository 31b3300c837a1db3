#pragma once
/// A world map surface of 20 × 20 cells of one unit, its corner at the origin (grid x along +z,
/// grid y along −x), set up through NavMeshMgr and torn down with it.
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/player.h"
#include "framework/kv_log.h"
#include "worldmap/navigation/nav_mesh_mgr.h"

namespace Korvane::Testing {

class NavFixture : public ::testing::Test {
protected:
    static constexpr int32_t kGrid = 10000;

    NavFixture() {
        // The first frame has no length: start the clock.
        player.Frame();
        KVDebug::KVLog::Init();
        NavMeshMgr::Init();
        NavMeshMgr::Instance->InitNavMesh({0, 0, 0}, 20, 20, {0, 0, 0}, 1.0f, kGrid, 0);
    }
    ~NavFixture() override {
        NavMeshMgr::DeInit();
        KVDebug::KVLog::DeInit();
        Engine::NavMesh::RemoveAllNavMeshData();
    }
    NavMeshMgr& Mgr() { return *NavMeshMgr::Instance; }
    /// The world point at the centre of cell (x, y).
    static Engine::Vector3 Cell(int32_t x, int32_t y) { return {-0.5f - y, 0, 0.5f + x}; }
    /// Frames of 1/60 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Frame();
    }

    Engine::Player player{Engine::PlayerOptions{true}};
};

}  // namespace Korvane::Testing
