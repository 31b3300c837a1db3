/*
 * Drives a march line pooled from the fixture's prefab and reads back what the strip's renderer is
 * given. The tests begin a march with its start, end and current times, step frames, then check
 * _GoRange, which falls from 1 towards 0 as the march goes on. Other cases cover a march with no
 * length, one with no duration and a strip without a MapTroopInfo.
 */
#include <cmath>

#include "engine/render/renderer.h"
#include "troop_fixture.h"
#include "worldmap/map_pool.h"
#include "worldmap/troops/march_line.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;

class MarchLines : public TroopContent {
protected:
    MarchLines() {
        wrapper = MapPool().Create(kLine);
        line = wrapper->GetRealGameObject()->GetComponent<MarchLine>();
    }
    // The line puts its values in the renderer's property block, so every check fetches the block
    // afresh.
    Engine::MaterialPropertyBlock Block() const {
        Engine::MaterialPropertyBlock block;
        line->marchLine->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
        return block;
    }
    float GoRange() const { return Block().GetFloat("_GoRange"); }
    std::shared_ptr<ObjWrapper> wrapper;
    MarchLine* line = nullptr;
};

TEST_F(MarchLines, TheRemainingPartShrinksOnTheServersTimetable) {
    line->BeginMove("m1", {0, 0, 0}, {3, 0, 0}, 100, 110, 100);
    EXPECT_EQ(line->marchLine->GetComponent<MapTroopInfo>()->ID(), "m1");
    EXPECT_EQ(GoRange(), 1) << "received at its very start";
    // The length of 3 becomes the y scale, and the texture repeats ten times per unit, giving 30.
    EXPECT_EQ(line->marchLine->GetTransform()->LocalScale(), Vector3(0.1f, 3, 0.1f));
    EXPECT_EQ(Block().GetVector("_MainTex_ST"), Engine::Vector4(1, 30, 0, 0));
    EXPECT_EQ(line->GetTransform()->Position(), Vector3(1.5f, 0, 0)) << "at the midpoint";
    const Vector3 along = line->marchLine->GetTransform()->Up();
    EXPECT_NEAR(std::fabs(along.x), 1, 1e-5) << "the stretched axis runs along the line";
    Frames(150);
    EXPECT_NEAR(GoRange(), 0.5f, 0.01f) << "halfway";
    // The call is identical, with its current time still 100; taken as a new march it would put
    // the value back to 1.
    line->BeginMove("m1", {0, 0, 0}, {3, 0, 0}, 100, 110, 100);
    EXPECT_NEAR(GoRange(), 0.5f, 0.01f) << "the same march goes on";
    line->BeginMove("m1", {0, 0, 0}, {3, 0, 0}, 100, 120, 100);
    EXPECT_EQ(GoRange(), 1) << "a changed end time restarts it";
    // 21 seconds, one more than the new duration of 120 - 100 = 20.
    Frames(30 * 21);
    const float last = GoRange();
    EXPECT_LT(last, 0.01f);
    EXPECT_FALSE(line->Moving());
    Frames(30);
    EXPECT_EQ(GoRange(), last) << "the value stops changing at the end";
    EXPECT_TRUE(line->GetSceneObject()->ActiveSelf()) << "shown until the scripts stop it";
    line->StopMove();
    EXPECT_FALSE(line->GetSceneObject()->ActiveSelf());
}

TEST_F(MarchLines, AMarchOfNoLengthOrNoDurationPutsNoNaNAnywhere) {
    line->SetColor(0, 1, 0, 0.5f);
    EXPECT_EQ(Block().GetColor("_MainColor"), Engine::Color(0, 1, 0, 0.5f));
    const auto finite = [&] {
        const Engine::Transform* t = line->marchLine->GetTransform();
        const Engine::Quaternion q = t->Rotation();
        for (float v : {t->Position().x, t->Position().z, q.x, q.y, q.z, q.w, t->Up().x, t->Up().z}) {
            if (!std::isfinite(v)) return false;
        }
        return std::isfinite(GoRange()) && std::isfinite(Block().GetVector("_MainTex_ST").y);
    };
    // Both ends coincide, so there is no direction to normalize, yet the time share still holds: 5
    // of 10 seconds leaves 0.5.
    line->BeginMove("m2", {4, 0, 4}, {4, 0, 4}, 100, 110, 105);
    Frame();
    EXPECT_TRUE(finite());
    EXPECT_NEAR(GoRange(), 0.5f, 0.01f);
    // Start and end times are equal, so a plain division by the duration would be 0 / 0.
    line->BeginMove("m2", {0, 0, 0}, {5, 0, 0}, 100, 100, 100);
    Frame();
    EXPECT_TRUE(finite());
    EXPECT_FALSE(line->Moving()) << "over as soon as it begins";
    EXPECT_EQ(Block().GetColor("_MainColor"), Engine::Color(0, 1, 0, 0.5f)) << "the block keeps the colour";
}

TEST_F(TroopContent, AStripWithoutATagIsLoggedAndStillDrawn) {
    Engine::SceneObject* owner = Engine::SceneObject::Create("line");
    auto* line = owner->AddComponent<MarchLine>();
    line->marchLine = Engine::SceneObject::Create("strip");
    // The strip gets a renderer but no MapTroopInfo, so there is nothing to hold the march's ID.
    line->marchLine->AddComponent<Engine::MeshRenderer>();
    line->BeginMove("m3", {0, 0, 0}, {1, 0, 0}, 0, 10, 0);
    EXPECT_TRUE(log.Has({"行军线上面没有挂MapTroopInfo"}));
    EXPECT_EQ(line->Block().GetFloat("_GoRange"), 1);
}

}  // namespace
}  // namespace Korvane::Testing
