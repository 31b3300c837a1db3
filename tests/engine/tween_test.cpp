/*
 * Checks the tween engine by stepping time by hand and reading the scene object's transform or
 * sprite after each step. Most cases go straight through Tween::StepAll, whose two arguments they
 * keep equal; the last one lets Player::Frame advance the tweens instead, to tell game time from
 * real time. Linear easing is set wherever a value partway through is compared exactly, so the
 * expected number is plain proportion. The tests share one moving object through the fixture,
 * which kills what is left on it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/render/renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

class Tweens : public ::testing::Test {
protected:
    // Tweens outlive the local handles in a test, so those left on the object are killed here
    // before the next test steps time. The player is declared first and so exists before the
    // object is created.
    ~Tweens() override { Tween::KillAll(object); }
    Player player{PlayerOptions{true}};
    SceneObject* object = SceneObject::Create("mover");
    Transform* t = object->GetTransform();
};

TEST(TweenEases, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop casts plain integers, so it relies on the ease values running without gaps from 0
    // to InOutBounce. An ease added after that one would not be covered.
    for (int32_t e = 0; e <= static_cast<int32_t>(TweenEase::InOutBounce); ++e) {
        const auto ease = static_cast<TweenEase>(e);
        EXPECT_NEAR(EvaluateTweenEase(ease, 0), 0, 1e-5) << EnumName(ease);
        EXPECT_NEAR(EvaluateTweenEase(ease, 1), 1, 1e-5) << EnumName(ease);
        // A NaN progress must still give a finite number, or it would spread into the transform
        // being tweened.
        EXPECT_TRUE(std::isfinite(EvaluateTweenEase(ease, NAN))) << EnumName(ease);
    }
    EXPECT_FLOAT_EQ(EvaluateTweenEase(TweenEase::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateTweenEase(TweenEase::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateTweenEase(TweenEase::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EvaluateTweenEase(TweenEase::InOutCubic, 0.5f), 0.5f);
    EXPECT_LT(EvaluateTweenEase(TweenEase::InBack, 0.2f), 0);   // winds up first
    EXPECT_GT(EvaluateTweenEase(TweenEase::OutBack, 0.8f), 1);  // overshoots
}

TEST_F(Tweens, AMoveWaitsOutItsDelayEasesAndCompletesOnce) {
    t->SetPosition(Vector3(1, 0, 0));
    int completions = 0;
    auto tween = Tween::Move(t, Vector3(5, 0, 0), 2);
    tween->SetDelay(0.5f).SetEase(TweenEase::Linear).OnComplete(Delegate<void()>::From([&] { ++completions; }));
    t->SetPosition(Vector3(3, 0, 0));  // the start is taken when the tween begins
    Tween::StepAll(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t->Position().x, 3);
    // The first step used up the 0.5 s delay, so this one is half of the 2 s move: 3 + (5 - 3) *
    // 0.5 = 4. A start taken at creation would give 1 + 4 * 0.5 = 3.
    Tween::StepAll(1, 1);
    EXPECT_FLOAT_EQ(t->Position().x, 4);
    // Steps far past the end; the value must stop at 5, and the later step must not call the
    // completion again.
    Tween::StepAll(5, 5);
    EXPECT_FLOAT_EQ(t->Position().x, 5);
    EXPECT_TRUE(tween->isComplete());
    Tween::StepAll(1, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->isActive());
}

TEST_F(Tweens, LoopsRestartGoBackOrAddTheChange) {
    struct Case {
        LoopType type;
        float at25;  // x after 2.5 loops of 1 s from 0 to 2
    };
    // After 2.5 loops Restart and Yoyo are both halfway through a forward run, at 1. Incremental
    // has added two whole changes, 2 + 2 + 1 = 5, and ends its third loop at 6.
    for (const Case c : {Case{LoopType::Restart, 1}, Case{LoopType::Yoyo, 1}, Case{LoopType::Incremental, 5}}) {
        t->SetLocalPosition(Vector3());
        auto tween = Tween::MoveLocal(t, Vector3(2, 0, 0), 1);
        tween->SetEase(TweenEase::Linear).SetLoops(3, c.type);
        Tween::StepAll(0, 0);
        Tween::StepAll(2.5f, 2.5f);
        EXPECT_FLOAT_EQ(t->LocalPosition().x, c.at25) << EnumName(c.type);
        Tween::StepAll(1, 1);
        const float end = c.type == LoopType::Yoyo ? 2 : (c.type == LoopType::Incremental ? 6 : 2);
        EXPECT_FLOAT_EQ(t->LocalPosition().x, end) << EnumName(c.type);
    }
    // Yoyo's second loop runs back: halfway through it the object is halfway home.
    t->SetLocalPosition(Vector3());
    auto yoyo = Tween::MoveLocal(t, Vector3(2, 0, 0), 1);
    yoyo->SetEase(TweenEase::Linear).SetLoops(-1, LoopType::Yoyo);
    // A quarter into the second loop: 2 - 0.25 * 2 = 1.5. Kill without a jump to the end leaves
    // the object there.
    Tween::StepAll(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.5f);
    yoyo->Kill();
    Tween::StepAll(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.5f);
}

TEST_F(Tweens, RotateScaleAndFadeReachTheirEnds) {
    auto* sprite = object->AddComponent<SpriteRenderer>();
    Tween::Rotate(t, Vector3(0, 90, 0), 1);
    Tween::Scale(t, Vector3(2, 2, 2), 1);
    Tween::Fade(sprite, 0.25f, 1);
    // The fade keeps its default ease, so halfway only the range is checked.
    Tween::StepAll(0.5f, 0.5f);
    EXPECT_GT(sprite->color.a, 0.25f);
    EXPECT_LT(sprite->color.a, 1);
    Tween::StepAll(0.5f, 0.5f);
    EXPECT_NEAR(t->EulerAngles().y, 90, 1e-3);
    EXPECT_FLOAT_EQ(t->LocalScale().z, 2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
}

TEST_F(Tweens, AShakeSwingsWithinItsStrengthAndEndsWhereItBegan) {
    t->SetLocalPosition(Vector3(0, 35, 0));
    auto shake = Tween::ShakePosition(t, 1, Vector3(2, 0, 1), 4, 0, false, false);
    shake->SetEase(TweenEase::Linear);
    Tween::StepAll(0, 0);
    float widest = 0;
    // Nineteen steps of 0.05 s stay just short of the 1 s duration; the twentieth, after the loop,
    // ends the shake.
    for (int i = 0; i < 19; ++i) {
        Tween::StepAll(0.05f, 0.05f);
        const Vector3 offset = t->LocalPosition() - Vector3(0, 35, 0);
        EXPECT_LE(std::abs(offset.x), 2 + 1e-4f);
        EXPECT_LE(std::abs(offset.z), 1 + 1e-4f);
        EXPECT_FLOAT_EQ(offset.y, 0);  // no randomness: an axis of no strength stays still
        widest = std::max(widest, std::abs(offset.x));
    }
    // Guards against a shake that meets the limits above merely by hardly moving.
    EXPECT_GT(widest, 1.8f);
    Tween::StepAll(0.05f, 0.05f);
    EXPECT_EQ(t->LocalPosition(), Vector3(0, 35, 0));
}

TEST_F(Tweens, ATweenOfNoTimeOrADestroyedTargetPutsNoNaNAndEndsQuietly) {
    auto instant = Tween::Move(t, Vector3(7, 0, 0), 0);
    // With no duration there is no progress to divide out, so the tween must land on its end and
    // complete even with a loop count of -1.
    instant->SetLoops(-1);
    Tween::StepAll(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(t->Position().x, 7);
    EXPECT_TRUE(instant->isComplete());

    auto orphan = Tween::Move(t, Vector3(9, 0, 0), 1);
    // The count is 1 because the instant tween has already completed.
    EXPECT_EQ(Tween::KillAll(object, true), 1);  // jumps to the end first
    EXPECT_FLOAT_EQ(t->Position().x, 9);
    auto lost = Tween::Move(t, Vector3(1, 0, 0), 1);
    DestroyImmediate(object);
    // Cleared so that the fixture's destructor does not pass on a pointer to the destroyed object.
    object = nullptr;
    Tween::StepAll(0.1f, 0.1f);
    EXPECT_FALSE(lost->isActive());
    EXPECT_FALSE(lost->isComplete());
}

TEST_F(Tweens, TweensRunInTheAnimationStageInGameOrRealTime) {
    player.GetClock().targetFrameRate = 10;
    player.Frame();
    Tween::MoveLocal(t, Vector3(1, 0, 0), 1)->SetEase(TweenEase::Linear);
    player.GetClock().timeScale = 0;
    auto real = Tween::Scale(t, Vector3(2, 1, 1), 1);
    real->SetEase(TweenEase::Linear).SetUpdate(true);
    player.Frame();
    // At 10 frames a second two frames are 0.2 s of real time, so the scale reaches 1 + 0.2 = 1.2,
    // while the move waits on game time, which a time scale of 0 holds still.
    player.Frame();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0);
    EXPECT_NEAR(t->LocalScale().x, 1.2f, 1e-5);
}

}  // namespace
}  // namespace Engine
