#include <gtest/gtest.h>

#include "engine/device/input.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "support/log_record.h"
#include "worldmap/curves/entity_move.h"
#include "worldmap/curves/hermite.h"
#include "worldmap/curves/hermite_line.h"
#include "worldmap/curves/hermite_walker.h"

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

/// Four children at the corners of a 10 x 10 square.
Engine::SceneObject* Square() {
    Engine::SceneObject* root = Engine::SceneObject::Create("path");
    for (const Vector3& corner : {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10), Vector3(0, 0, 10)}) {
        Engine::SceneObject* point = Engine::SceneObject::Create("point");
        point->GetTransform()->SetPosition(corner);
        point->GetTransform()->SetParent(root->GetTransform());
    }
    return root;
}

TEST(Curves, AClosedPathThroughASquareTakesOneStepASegment) {
    Engine::Player player{Engine::PlayerOptions{true}};
    auto* line = Square()->AddComponent<HermiteLine>();
    line->OnDrawGizmos();
    const HermitePath& path = line->Path();
    ASSERT_EQ(path._pathPoints.size(), 5u);
    EXPECT_EQ(path._pathPoints.back(), path._pathPoints.front());
    EXPECT_EQ(path._straightLineAddLen.back(), 40.0f);
    // Every segment adds its t = 0 point and its one step's end.
    EXPECT_EQ(line->samplePointCount, 8);
    for (size_t i = 0; i < 8; i += 2)
        EXPECT_EQ(path._sampleLinePoints[i], path._pathPoints[i / 2]);
    // Two children and the repeat are too few.
    line->GetTransform()->GetChild(3)->SetParent(nullptr);
    line->GetTransform()->GetChild(2)->SetParent(nullptr);
    line->OnDrawGizmos();
    EXPECT_EQ(line->samplePointCount, 0);
}

TEST(Curves, TheWalkerStopsAtTheEndOfTheCurveUnlessItLoops) {
    Engine::Testing::ErrorLog log;  // each step writes its trace lines
    for (bool loop : {false, true}) {
        Engine::Player player{Engine::PlayerOptions{true}};
        auto* walker = Engine::SceneObject::Create("walker")->AddComponent<HermiteWalker>();
        walker->pathRoot = Square()->GetTransform();
        walker->_speed = 60;  // a unit a frame
        walker->loopMove = loop;
        player.Frame();
        player.Frame();
        // Without a window no frame takes the input in: the test does it.
        Engine::Input::FeedKey(Engine::KeyCode::A, true);
        Engine::Input::Process(player);
        // The square's four steps are straight: a lap is 40 units.
        ASSERT_EQ(walker->Path()._hermiteLineLen, 40.0f);
        for (int i = 0; i < 45; ++i)
            player.Frame();
        Engine::Input::FeedKey(Engine::KeyCode::A, false);
        Engine::Input::Process(player);
        const Vector3 at = walker->GetTransform()->Position();
        if (loop) {
            EXPECT_NEAR(at.x, 5.0f, 0.05f) << "five units into the second lap";
            EXPECT_NEAR(at.z, 0.0f, 0.05f);
        } else {
            EXPECT_NEAR(at.x, 0.0f, 0.05f) << "held a unit short of the start, where the last frame left it";
            EXPECT_NEAR(at.z, 1.0f, 0.05f);
        }
    }
    EXPECT_TRUE(log.Has({"len==", "_hermiteLineLen==40"}));
}

}  // namespace
}  // namespace Korvane::Testing
