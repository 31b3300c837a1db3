#include <gtest/gtest.h>

#include "engine/animation/culling_group.h"
#include "engine/render/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

TEST(CullingGroups, SortSpheresIntoBandsAndViewAndReportEachChange) {
    Player player{PlayerOptions{true}};
    SceneObject* eye = SceneObject::Create("camera");
    eye->GetTransform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;

    CullingGroup group;
    group.targetCamera = camera;
    group.SetBoundingSpheres({{Vector3(0, 0, 0), 1}, {Vector3(4, 0, 0), 1}, {Vector3(40, 0, 0), 1}});
    group.SetBoundingDistances({2, 10});
    group.SetDistanceReferencePoint(Vector3(0, 0, 0));
    std::vector<CullingGroupEvent> events;
    group.onStateChanged =
        Delegate<void(const CullingGroupEvent&)>::From([&](const CullingGroupEvent& e) { events.push_back(e); });

    group.Update();
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_TRUE(group.IsVisible(1));
    EXPECT_FALSE(group.IsVisible(2));
    // Bands by the gap to the sphere's surface: 0 (inside), 3, and 39.
    EXPECT_EQ(group.GetDistance(0), 0);
    EXPECT_EQ(group.GetDistance(1), 1);
    EXPECT_EQ(group.GetDistance(2), 2);
    ASSERT_EQ(events.size(), 3u);  // the first two became visible, the third moved band
    EXPECT_TRUE(events[0].hasBecomeVisible());
    EXPECT_FALSE(events[2].isVisible);
    EXPECT_EQ(events[2].currentDistance, 2);
    EXPECT_EQ(group.QueryIndices(true), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(group.QueryIndices(true, 1), (std::vector<int32_t>{1}));

    // Nothing changed: nothing is told. Then the reference follows a transform.
    events.clear();
    group.Update();
    EXPECT_TRUE(events.empty());
    SceneObject* hero = SceneObject::Create("hero");
    hero->GetTransform()->SetPosition(Vector3(40, 0, 0));
    group.SetDistanceReferencePoint(hero->GetTransform());
    group.Update();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].previousDistance, 0);
    EXPECT_EQ(events[0].currentDistance, 2);
    EXPECT_EQ(events[2].currentDistance, 0);

    // Only the counted spheres take part; a disposed group stays as it was.
    group.SetBoundingSphereCount(1);
    EXPECT_THROW(group.IsVisible(1), OutOfRangeError);
    group.Dispose();
    events.clear();
    camera->GetTransform()->SetPosition(Vector3(100, 0, -10));
    group.Update();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(group.IsVisible(0));
}

TEST(CullingGroups, AreSortedInTheFrameAndCountAllVisibleWithoutACamera) {
    Player player{PlayerOptions{true}};
    auto group = std::make_unique<CullingGroup>();
    group->SetBoundingSpheres({{Vector3(1000, 0, 0), 1}});
    player.Frame();
    EXPECT_TRUE(group->IsVisible(0));
    EXPECT_EQ(group->GetDistance(0), 0);  // no bands: one band for all
    group.reset();
    player.Frame();  // a destroyed group has left the stage
}

}  // namespace
}  // namespace Engine
