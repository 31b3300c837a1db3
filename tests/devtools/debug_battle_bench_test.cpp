#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "core/error.h"
#include "devtools/debug/battle_game_bullet_test.h"
#include "devtools/debug/battle_game_level_data.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "worldmap/curves/entity_move.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;
using Game::BattleGame::BattleGameBulletTest;

/// A bench whose shots fly at 600 units a second (10 a frame) without swerving, from a source
/// object that is kept hidden.
class BulletBench : public ::testing::Test {
protected:
    BulletBench() {
        player.Frame();
        bench = Engine::SceneObject::Create("bench")->AddComponent<BattleGameBulletTest>();
        source = Engine::SceneObject::Create("bullet");
        source->SetActive(false);
        bench->speed = Engine::AnimationCurve({{0, 600}, {1, 600}});
        bench->xSpeed = bench->ySpeed = Engine::AnimationCurve({{0, 0}, {1, 0}});
    }
    /// The copies made so far, by their movers.
    static std::set<EntityMove*> Copies() {
        const auto movers = Engine::FindObjectsOfType<EntityMove>(true);
        return {movers.begin(), movers.end()};
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    BattleGameBulletTest* bench = nullptr;
    Engine::SceneObject* source = nullptr;
};

TEST_F(BulletBench, WithoutADelayItFiresEveryFrameAndReusesCopiesThatArrived) {
    bench->src = source;
    player.Frame();  // the start makes the spheres
    ASSERT_TRUE(bench->begin && bench->target);
    EXPECT_EQ(bench->begin->Name(), "Begin");
    EXPECT_EQ(bench->target->Name(), "End");
    EXPECT_EQ(bench->target->GetTransform()->Position(), Vector3(50, 0, 0));
    ASSERT_EQ(Copies().size(), 1u);  // the first shot, fired in that same frame
    EXPECT_EQ(bench->time, 0.0f);

    // A shot is a copy in flight that was parked in the frame before, or that stands further back
    // than it did.
    std::map<EntityMove*, float> flown;  // how far each copy in flight has gone; parked ones are gone
    for (EntityMove* copy : Copies())
        flown[copy] = copy->targetPos.x;
    int shots = 0;
    for (int i = 0; i < 30; ++i) {
        player.Frame();
        std::map<EntityMove*, float> now;
        for (EntityMove* copy : Copies()) {
            if (copy->isFinish) continue;
            const auto last = flown.find(copy);
            if (last == flown.end() || copy->targetPos.x < last->second) ++shots;
            now[copy] = copy->targetPos.x;
        }
        flown = std::move(now);
    }
    EXPECT_EQ(shots, 30);
    // A shot takes a few frames to arrive and one more to call back, then its copy flies again.
    EXPECT_LE(Copies().size(), 8u);
    for (const auto& idle : bench->poolList) {
        EXPECT_FALSE(idle->ActiveSelf());
        EXPECT_EQ(idle->GetTransform()->Position(), Vector3(50, 0, 0));
    }
}

TEST_F(BulletBench, ShotsFollowTheSpheresWhereTheyStandNow) {
    bench->src = source;
    bench->delayTime = 10;  // one shot, then a long pause
    bench->time = 10;
    player.Frame();
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_TRUE((*Copies().begin())->GetSceneObject()->ActiveSelf());
    EXPECT_EQ((*Copies().begin())->toPos, Vector3(50, 0, 0));
    bench->begin->GetTransform()->SetPosition(Vector3(0, 0, 5));
    bench->target->GetTransform()->SetPosition(Vector3(20, 0, 5));
    for (int i = 0; i < 10; ++i)
        player.Frame();
    ASSERT_EQ(bench->poolList.size(), 1u);  // arrived and parked
    bench->time = 10;
    player.Frame();
    // The parked copy flies again, from the moved start to the moved end.
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_TRUE(bench->poolList.empty());
    EntityMove* mover = *Copies().begin();
    EXPECT_EQ(mover->beginPos, Vector3(0, 0, 5));
    EXPECT_EQ(mover->toPos, Vector3(20, 0, 5));
}

TEST_F(BulletBench, WithoutASourceNothingIsFired) {
    bench->delayTime = 0;
    for (int i = 0; i < 5; ++i)
        player.Frame();
    EXPECT_TRUE(Copies().empty());
}

TEST(BattleLevelLayout, ASoldierSlotFallsBackOnItsObjectAndFillsItsListsUpToANumber) {
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::SceneObject* object = Engine::SceneObject::Create("slot");
    object->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
    object->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
    auto* slot = object->AddComponent<BattleGamePlayerSoldierData>();
    EXPECT_EQ(slot->GetPos(1), Vector3(1, 2, 3));
    slot->SetInfo(3, Vector3(7, 0, 7), Vector3(0, 45, 0));
    ASSERT_EQ(slot->posList.size(), 3u);
    ASSERT_EQ(slot->rotList.size(), 3u);
    EXPECT_EQ(slot->GetPos(1), Vector3(1, 2, 3));  // filled from the object
    EXPECT_NEAR(slot->GetRot(2).y, 90, 1e-3);
    EXPECT_EQ(slot->GetPos(3), Vector3(7, 0, 7));
    EXPECT_EQ(slot->GetRot(3), Vector3(0, 45, 0));
    EXPECT_EQ(slot->GetPos(4), Vector3(1, 2, 3));  // past the list: the object's own
    slot->SetInfo(1, Vector3(), Vector3());
    EXPECT_EQ(slot->posList.size(), 3u);
    EXPECT_THROW(slot->SetInfo(0, Vector3(), Vector3()), Engine::ArgumentError);
}

}  // namespace
}  // namespace Korvane::Testing
