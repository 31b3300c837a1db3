#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "nav_fixture.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;

using NavigationRebuild = NavFixture;

TEST_F(NavigationRebuild, PathsGoAroundAWallOnceTheSurfaceIsRebuilt) {
    const Vector3 from = Cell(10, 2), to = Cell(10, 17);
    Engine::NavMeshPath path;
    ASSERT_TRUE(Mgr().FindNearestPos(from, to, path));
    EXPECT_EQ(path.Corners().size(), 2u) << "open ground is crossed straight";
    // A wall across grid y 9..10, from x 2 to x 17: the way round passes an end of it.
    Mgr().AddOrUpdateObstacle(1, 9 * kGrid + 2, 16, 2);
    Mgr().UpdateNavMesh();
    ASSERT_TRUE(Mgr().FindNearestPos(from, to, path));
    EXPECT_EQ(path.Corners().size(), 2u) << "the old surface answers until the new one is ready";
    for (int i = 0; i < 5000 && Mgr().Surface()->Building(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    ASSERT_FALSE(Mgr().Surface()->Building());
    ASSERT_TRUE(Mgr().FindNearestPos(from, to, path));
    ASSERT_GE(path.Corners().size(), 3u);
    EXPECT_NEAR(path.Corners().back().x, to.x, 0.05f);
    EXPECT_NEAR(path.Corners().back().z, to.z, 0.05f);
    bool passesAnEnd = false;
    for (const Vector3& corner : path.Corners())
        passesAnEnd = passesAnEnd || corner.z < 2.2f || corner.z > 17.8f;
    EXPECT_TRUE(passesAnEnd);
    // The wall's own cells are off the surface: a point on it is moved off it.
    Vector3 valid;
    ASSERT_TRUE(Mgr().GetValidTargetPos(Cell(10, 9), valid));
    EXPECT_TRUE(valid.x > -9.0f || valid.x < -11.0f) << valid.x;
    EXPECT_FALSE(Mgr().GetValidTargetPos({200, 0, 200}, valid));
    EXPECT_EQ(valid, Vector3::zero);
}

TEST_F(NavigationRebuild, TheNewestRebuildWinsAndASurfaceGoneMidBuildIsLeftAlone) {
    const Vector3 from = Cell(10, 2), to = Cell(10, 17);
    // The first rebuild walls the way; the second, started before the first is taken, opens it.
    Mgr().AddOrUpdateObstacle(1, 9 * kGrid, 20, 2);
    const auto walled = Mgr().Surface()->UpdateNavMesh();
    Mgr().DeleteObstacle(1);
    const auto open = Mgr().Surface()->UpdateNavMesh();
    while (!walled->isDone() || !open->isDone()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    Engine::NavMeshPath path;
    ASSERT_TRUE(Mgr().FindNearestPos(from, to, path));
    EXPECT_EQ(path.Corners().size(), 2u);
    // Destroying the manager while a rebuild runs waits for nothing and breaks nothing.
    Mgr().UpdateNavMesh();
    NavMeshMgr::DeInit();
    Frames(3);
    EXPECT_TRUE(Engine::NavMesh::AllData().empty());
}

}  // namespace
}  // namespace Korvane::Testing
