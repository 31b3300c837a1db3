/*
 * Checks four small world-map helpers on scenes built from bare objects: the order of health bars,
 * sorting orders, collider raycasts and the drag arrow. Each test starts a player of its own. Bar
 * order and arrow pose are read after a frame, so those tests must call player.Frame() between the
 * set-up and the assertions; the sorting and raycast calls are checked at once.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/component.h"
#include "worldmap/helpers/blood_pos_mgr.h"
#include "worldmap/helpers/guide_skill_drag_effect.h"
#include "worldmap/helpers/make_sort.h"
#include "worldmap/helpers/pyhsics_util.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;

TEST(SceneHelpers, HealthBarsOfFartherHeroesComeFirstAndRemovalTakesTheFirstOfAName) {
    Engine::Player player{Engine::PlayerOptions{true}};
    auto* mgr = Engine::SceneObject::Create("bars")->AddComponent<BloodPosMgr>();
    auto main = std::make_shared<Engine::UI::Component>();
    mgr->SetBloodMainUI(main);
    std::vector<std::shared_ptr<Engine::UI::Component>> bars;
    // Depths 5, 1, 9 are added unsorted, so the expected order 9, 5, 1 is neither the insertion
    // order nor its reverse.
    for (float z : {5.0f, 1.0f, 9.0f}) {
        Engine::SceneObject* hero = Engine::SceneObject::Create("hero");
        hero->GetTransform()->SetPosition({0, 0, z});
        bars.push_back(std::make_shared<Engine::UI::Component>());
        main->AddChild(bars.back());
        mgr->AddBloodUI(hero, bars.back(), z == 1.0f ? "twin" : "hero");
    }
    player.Frame();
    EXPECT_EQ(main->GetChildIndex(bars[2]), 0);
    EXPECT_EQ(main->GetChildIndex(bars[0]), 1);
    EXPECT_EQ(main->GetChildIndex(bars[1]), 2);
    mgr->RemoveBloodUI("nobody");
    EXPECT_EQ(mgr->BloodList.size(), 3u);
    mgr->RemoveBloodUI("hero");
    ASSERT_EQ(mgr->BloodList.size(), 2u);
    // The list itself is sorted too: 9, 5, 1 loses its first hero and leaves 5, 1. In insertion
    // order the bar at 5 would go and bars[1] would lead.
    EXPECT_EQ(mgr->BloodList[0].BloodUI, bars[0]) << "the first of the two named hero (z 9) went";
}

TEST(SceneHelpers, SortingReachesInactiveChildrenOnlyWhenAskedFor) {
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::SceneObject* root = Engine::SceneObject::Create("root");
    Engine::SceneObject* child = Engine::SceneObject::Create("child");
    child->GetTransform()->SetParent(root->GetTransform());
    auto* renderer = child->AddComponent<Engine::MeshRenderer>();
    child->SetActive(false);
    auto* sort = root->AddComponent<MakeSort>();
    sort->sort = 7;
    sort->Refresh();  // no renderer of its own: nothing to do
    EXPECT_EQ(renderer->sortingOrder, 0);
    sort->allChild = true;
    sort->Refresh();
    EXPECT_EQ(renderer->sortingOrder, 7);
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
}

TEST(SceneHelpers, RaysPickTheObjectOfTheColliderTheyHit) {
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::SceneObject* camp = Engine::SceneObject::Create("camp");
    camp->GetTransform()->SetPosition({0, 0, 5});
    camp->AddComponent<Engine::BoxCollider>();
    // Starts non-null so that the null check after the miss proves the call clears it.
    Engine::SceneObject* hit = camp;
    EXPECT_FALSE(PyhsicsUtil::Raycast(Engine::Ray({0, 0, 0}, {0, 0, -1}), 100, -1, hit));
    EXPECT_EQ(hit, nullptr);
    EXPECT_TRUE(PyhsicsUtil::Raycast(Engine::Ray({0, 0, 0}, {0, 0, 1}), 100, -1, hit));
    EXPECT_EQ(hit, camp);
    // The unit box centred at z 5 has its near face at 4.5.
    EXPECT_NEAR(PyhsicsUtil::LastHit().distance, 4.5f, 1e-4f);
}

TEST(SceneHelpers, TheDragArrowPointsItsYAxisAtTheTargetAndMirrorsTowardsPlusX) {
    Engine::Player player{Engine::PlayerOptions{true}};
    auto* arrow = Engine::SceneObject::Create("arrow")->AddComponent<GuideSkillDragEffect>();
    struct Case {
        Vector3 target, euler, scale;
    };
    // The y scale is the target's distance, 3. Turning +y by 270 degrees about z gives +x, by 90
    // gives -x; the +x case alone has x scale -1.
    for (const Case& c : {Case{{0, 3, 0}, {0, 0, 0}, {1, 3, 1}}, Case{{3, 0, 0}, {0, 0, 270}, {-1, 3, 1}},
                          Case{{-3, 0, 0}, {0, 0, 90}, {1, 3, 1}}}) {
        arrow->SetTargetPos(c.target.x, c.target.y, c.target.z);
        player.Frame();
        EXPECT_EQ(arrow->GetTransform()->LocalScale(), c.scale);
        // Compared by angle because one rotation has several Euler forms.
        EXPECT_EQ(
            Engine::Quaternion::Angle(arrow->GetTransform()->Rotation(), Engine::Quaternion::Euler(c.euler)) < 0.01f,
            true);
    }
}

}  // namespace
}  // namespace Korvane::Testing
