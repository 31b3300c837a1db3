#include <gtest/gtest.h>

#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "worldmap/curves/entity_move.h"
#include "worldmap/curves/hermite.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;

TEST(Curves, HermitePiecesRunFromTheSecondPointToTheThird) {
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 0, 0), p3(3, 0, 0);
    EXPECT_EQ(Hermite::GetPoint(p0, p1, p2, p3, 0), p1);
    EXPECT_EQ(Hermite::GetPoint(p0, p1, p2, p3, 1), p2);
    EXPECT_EQ(Hermite::GetPoint(p0, p1, p2, p3, 0.5f), Vector3(1.5f, 0, 0));
    // Evenly spaced points give a curve of constant speed: one unit per unit of t.
    EXPECT_EQ(Hermite::GetDerivative(p0, p1, p2, p3, 0.3f), Vector3(1, 0, 0));
}

TEST(Curves, AMoverWithAFlatProfileGoesStraightAndCallsBackTheFrameAfterArriving) {
    Engine::Player player{Engine::PlayerOptions{true}};
    player.Frame();
    auto* mover = Engine::SceneObject::Create("shot")->AddComponent<EntityMove>();
    int arrived = 0;
    const Engine::AnimationCurve two({{0, 2}, {1, 2}}), flat({{0, 0}, {1, 0}});
    mover->EntityMoveTo(two, flat, flat, 0, 0, 2, Engine::Delegate<void()>::From([&] { ++arrived; }));
    for (int i = 0; i < 30; ++i)
        player.Frame();
    // Half a second at 2 units a second, one frame behind the computed point.
    EXPECT_NEAR(mover->GetTransform()->Position().z, 1.0f - 2.0f / 60, 1e-3f);
    EXPECT_NEAR(mover->GetTransform()->Position().x, 0, 1e-5f);
    for (int i = 0; i < 32 && !arrived; ++i)
        player.Frame();
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(mover->isFinish);
    EXPECT_EQ(mover->GetTransform()->Position(), Vector3(0, 0, 2));
}

}  // namespace
}  // namespace Korvane::Testing
