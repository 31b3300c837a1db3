/*
 * Steps an animator through a small state machine and reads the current state and the x position
 * that its clips set. Each state of the shared controller holds x at its own value, so x tells
 * which state plays, and a value in between tells how far a fade has come. Most tests call
 * AdvanceBy with exact steps; the one on speed and culling goes through player frames instead. The
 * last test needs no animator: it reads clips and controllers from JSON and checks the messages
 * for faulty ones.
 */
#include <gtest/gtest.h>

#include "clip_shapes.h"
#include "engine/animation/animation_loaders.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_loaders.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/log_record.h"

namespace Engine {
namespace {

using Testing::Hold;
using Testing::Slide;

// With no duration given the change is a cut, not a fade. Exit time is not set here; a transition
// that waits for it has to add that itself.
AnimatorTransition To(std::string state, std::vector<AnimatorCondition> conditions, float duration = 0) {
    AnimatorTransition t;
    t.destination = std::move(state);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

/// stand (x 0, looping) -> run (x 10) while IsMove; attack (x 20, 1 s) on the trigger Attack from
/// any state, back to stand at its end over 0.5 s.
std::shared_ptr<AnimatorController> Troop() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"IsMove", AnimatorControllerParameterType::Bool},
                     {"Attack", AnimatorControllerParameterType::Trigger},
                     {"attackSpeed", AnimatorControllerParameterType::Float, 1}};
    AnimatorControllerLayer base;
    base.name = "Base Layer";
    // The fields are name, tag and motion; the empty string leaves the state without a tag.
    AnimatorState stand{"stand", "", Hold(0, 1, WrapMode::Loop)};
    stand.transitions.push_back(To("run", {{AnimatorConditionMode::If, "IsMove"}}));
    AnimatorState run{"run", "moving", Hold(10, 1, WrapMode::Loop)};
    run.transitions.push_back(To("stand", {{AnimatorConditionMode::IfNot, "IsMove"}}));
    AnimatorState attack{"attack", "", Hold(20, 1)};
    // Has no conditions, so the exit time alone sets it off. Exit time is measured in lengths of
    // the clip, so 1 means its end.
    AnimatorTransition back = To("stand", {}, 0.5f);
    back.hasExitTime = true;
    back.exitTime = 1;
    attack.transitions.push_back(back);
    // The states are copied here, so their transitions have to be complete by now. The order
    // counts too: the first is where the animator starts, and a test below reaches attack as index
    // 2.
    base.states = {stand, run, attack};
    base.anyStateTransitions.push_back(To("attack", {{AnimatorConditionMode::If, "Attack"}}));
    c->layers.push_back(base);
    return c;
}

class Animators : public ::testing::Test {
protected:
    // Runs after all members are initialised, so unit exists by now, although it is declared
    // further down. Each test gets its own controller, free to change.
    Animators() {
        animator = unit->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(Troop());
    }
    // The clips in these tests write x on the object that carries the animator, so this is the
    // blended result of all layers.
    float X() const { return unit->GetTransform()->LocalPosition().x; }
    std::string Current() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    // Members are created in this order: the player first, then the object, whose animator is
    // added by the constructor.
    Player player{PlayerOptions{true}};
    SceneObject* unit = SceneObject::Create("unit");
    Animator* animator = nullptr;
};

TEST_F(Animators, ConditionsTriggersAndExitTimesMoveBetweenStates) {
    animator->AdvanceBy(0.1f);
    EXPECT_EQ(Current(), "stand");
    EXPECT_FLOAT_EQ(X(), 0);

    animator->SetBool(AnimatorHash("IsMove"), true);
    animator->AdvanceBy(0.1f);  // the transition is taken at the end of this step
    animator->AdvanceBy(0.1f);
    EXPECT_EQ(Current(), "run");
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("moving"));

    // A trigger fires once, from any state, and is used up.
    animator->SetTrigger(AnimatorHash("Attack"));
    animator->AdvanceBy(0.1f);
    EXPECT_EQ(Current(), "attack");
    // A trigger is read like a Bool; false shows that the transition consumed it, so the attack
    // cannot start a second time.
    EXPECT_FALSE(animator->GetBool(AnimatorHash("Attack")));
    animator->AdvanceBy(0.5f);
    EXPECT_EQ(Current(), "attack");
    // The step that entered the state added nothing to its time, so 0.5 s of a 1 s clip is exactly
    // half.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // At its exit time the attack fades back to stand over 0.5 s; IsMove is still on, so run follows.
    animator->SetBool(AnimatorHash("IsMove"), false);
    // Brings the attack to its full length. The fade begins at the end of this step, so attack is
    // still current and stand is next.
    animator->AdvanceBy(0.5f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "stand");
    animator->AdvanceBy(0.25f);
    EXPECT_FLOAT_EQ(X(), 10);  // halfway from 20 to 0
    animator->AdvanceBy(0.25f);
    // The second 0.25 s completes the 0.5 s fade, and stand turns from next into current.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "stand");
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(Animators, PlayAndCrossFadeByNameOrHashOverFixedSteps) {
    // Takes effect at once: the state can be read back without a step in between. The last
    // argument is a time in lengths of the state, not in seconds.
    animator->Play(AnimatorHash("run"), -1, 0.5f);
    EXPECT_EQ(Current(), "run");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Playing the state that plays keeps its time unless a time is given.
    animator->Play(AnimatorHash("run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Play(0, 0, 0);  // hash 0: the current state
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    // Here the duration is in seconds, unlike CrossFade below, so 0.2 s is half of the fade.
    animator->CrossFadeInFixedTime(AnimatorHash("attack"), 0.4f);
    animator->AdvanceBy(0.2f);
    EXPECT_FLOAT_EQ(X(), 15);  // halfway from run's 10 to attack's 20
    animator->AdvanceBy(0.2f);
    EXPECT_FLOAT_EQ(X(), 20);
    EXPECT_EQ(Current(), "attack");
    // The new state's time has run since the fade began, not since it ended: 0.4 s of a 1 s clip.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f);

    // A fade in lengths of the current state: 0.5 of a 1 s attack.
    animator->CrossFade(AnimatorHash("run"), 0.5f);
    animator->AdvanceBy(0.25f);
    // Half of the 0.5 s fade from attack's 20 to run's 10.
    EXPECT_FLOAT_EQ(X(), 15);

    // An unknown state changes nothing.
    Testing::ErrorLog quiet;
    animator->Play(AnimatorHash("fly"));
    // The fade to run is still under way, since the failed Play did not break it off.
    EXPECT_TRUE(animator->IsInTransition(0));
    // The controller has only layer 0; asking for a layer that does not exist throws, while an
    // unknown state is only logged.
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(3), OutOfRangeError);
}

TEST_F(Animators, AnUpperLayerOverridesByItsWeight) {
    // A fresh controller with one more layer. It replaces the one from the fixture when it is set
    // below.
    auto controller = Troop();
    AnimatorControllerLayer top;
    top.name = "Top";
    top.defaultWeight = 0.25f;
    top.states = {AnimatorState{"lift", "", Hold(40, 1, WrapMode::Loop)}};
    controller->layers.push_back(top);
    animator->SetRuntimeAnimatorController(controller);
    animator->AdvanceBy(0.1f);
    EXPECT_FLOAT_EQ(X(), 10);  // 0 + (40 - 0) * 0.25
    animator->SetLayerWeight(animator->GetLayerIndex("Top"), 1);
    animator->AdvanceBy(0.1f);
    // At full weight the upper layer hides the base: 0 + (40 - 0) * 1.
    EXPECT_FLOAT_EQ(X(), 40);
    EXPECT_EQ(animator->layerCount(), 2);
    // States are looked up within one layer, so lift is found in layer 1 but not in layer 0.
    EXPECT_TRUE(animator->HasState(1, AnimatorHash("lift")));
    EXPECT_FALSE(animator->HasState(0, AnimatorHash("lift")));
}

TEST_F(Animators, RootMotionMovesByTheChangeInsteadOfSettingThePose) {
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({"Base", 1, {}, {AnimatorState{"walk", "", Slide(0, 2, 1, WrapMode::Loop)}}});
    animator->SetRuntimeAnimatorController(controller);
    // Far from the clip's range of 0 to 2, so a pose that was set instead of added would show at
    // once.
    unit->GetTransform()->SetLocalPosition(Vector3(100, 0, 0));
    animator->applyRootMotion = true;
    // Turned a quarter about y, the walk goes along the object's own forward x: world -z.
    unit->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    for (int i = 0; i < 6; ++i)
        animator->AdvanceBy(0.25f);  // 1.5 s: once round the loop and half again
    EXPECT_NEAR(X(), 100, 1e-4);
    // The clip covers 2 units a second, so 1.5 s gives 3. When it wraps from 2 back to 0, that
    // jump must not count as movement, or the object would be thrown back at every round.
    EXPECT_NEAR(unit->GetTransform()->LocalPosition().z, -3, 1e-4);
    animator->applyRootMotion = false;
    animator->AdvanceBy(0.25f);
    EXPECT_FLOAT_EQ(X(), 1.5f);  // 1.75 s into a 1 s loop sets x
}

TEST_F(Animators, SpeedAndCullingDecideHowFarTheStageMovesIt) {
    player.GetClock().targetFrameRate = 10;
    // Attack is entered directly, and its motion is then exchanged for one that moves, so x shows
    // how much time has passed.
    animator->Play(AnimatorHash("attack"));
    auto controller = animator->runtimeAnimatorController;
    controller->layers[0].states[2].motion = Slide(0, 10, 1);
    animator->speed = 2;
    // The first frame takes no time; the next is the first to move the clip.
    player.Frame();
    player.Frame();  // 0.1 s at speed 2
    EXPECT_FLOAT_EQ(X(), 2);
    // Nothing below draws, so a culled animator stands still.
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    // The time stands still here as well as the pose, which only the last check below can show.
    player.Frame();
    EXPECT_FLOAT_EQ(X(), 2);
    animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    player.Frame();  // time goes on, the pose does not
    EXPECT_FLOAT_EQ(X(), 2);
    animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    player.Frame();
    // Three frames of 0.2 s counted: the first moving one, the one with only the pose held back,
    // and this one. That makes 0.6 s and x 6; had the completely culled frame counted too, x would
    // be 8.
    EXPECT_FLOAT_EQ(X(), 6);
}

TEST(AnimatorControllers, ReadTheirSourceForm) {
    Player player{PlayerOptions{true}};
    // Loaders are found by tag, so this has to come before the first "animclip" is loaded.
    RegisterAnimationLoaders();
    AssetLoadContext context{"troop", "animcontroller", "Resources"};
    auto clip = std::dynamic_pointer_cast<AnimationClip>(AssetLoaders::Load(AsBytes(R"({
        "wrapMode": "Loop",
        "curves": [
            {"property": "PositionX", "interpolation": "linear", "keys": [[0, 0], [1, 4], [2, 0]]},
            {"property": "PositionY", "interpolation": "constant", "keys": [[0, 1], [1, 2]]},
            {"property": "ScaleX", "keys": [[0, 1, 0, 0], [1, 3, 0, 0]]}
        ],
        "events": [{"time": 0.5, "function": "Hit", "parameter": "left"}]
    })"),
                                                                            {"walk", "animclip", "Resources"}));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    // The last key of any curve counts: PositionX runs to 2 s, while the others end at 1 s.
    EXPECT_FLOAT_EQ(clip->length(), 2);
    // The three curves cover the forms of a key. Linear gives 2 halfway from 0 to 4; constant
    // still holds 1 at 0.9; the third has its tangents written out as 0, and its smooth rise from
    // 1 to 3 passes 2 at the middle.
    EXPECT_FLOAT_EQ(clip->curves()[0].curve.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(clip->curves()[1].curve.Evaluate(0.9f), 1);
    EXPECT_FLOAT_EQ(clip->curves()[2].curve.Evaluate(0.5f), 2);
    EXPECT_EQ(clip->events().at(0).stringParameter, "left");

    const std::string controller = R"({
        "parameters": [{"name": "IsMove", "type": "Bool", "default": true}, {"name": "hp", "type": "Int", "default": 3}],
        "layers": [{"name": "Base", "default": "run", "states": [
            {"name": "stand", "speed": 0.5},
            {"name": "run", "tag": "moving", "transitions": [
                {"to": "stand", "duration": 0.2, "exitTime": 0.9, "conditions": [{"mode": "Less", "parameter": "hp", "threshold": 1}]}]}
        ]}]
    })";
    auto read = ReadAnimatorController(controller, context);
    ASSERT_EQ(read->layers.size(), 1u);
    // The default is given by name and found as an index: run is the second state.
    EXPECT_EQ(read->layers[0].DefaultStateIndex(), 1);
    const AnimatorTransition& t = read->layers[0].states[1].transitions.at(0);
    // The source gives only an exit time; its presence is what turns the wait on.
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_EQ(t.conditions.at(0).mode, AnimatorConditionMode::Less);
    // The same key "default" is read by the parameter's type, here as a Bool and below as an Int.
    EXPECT_TRUE(read->parameters[0].defaultBool);
    EXPECT_EQ(read->parameters[1].defaultInt, 3);

    // Faults name what is wrong.
    const struct {
        const char* text;
        // Only part of the message, so the rest of its wording may change.
        const char* message;
    } bad[] = {
        {R"({"layers": []})", "needs a layer"},
        {R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "b"}]}]}]})", "leads to no state b"},
        {R"({"layers": [{"states": [{"name": "a", "clip": "nowhere"}]}]})", "no clip 'nowhere'"},
        {R"({"parameters": [{"name": "x", "type": "Colour"}], "layers": [{"states": []}]})", "unknown parameter type"},
    };
    for (const auto& b : bad) {
        try {
            // Must throw: if it returns, the next line records a failure together with the faulty
            // text.
            ReadAnimatorController(b.text, context);
            ADD_FAILURE() << b.text;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
    // The property name is checked even though the curve has no keys.
    EXPECT_THROW(ReadAnimationClip(R"({"curves": [{"property": "Wobble", "keys": []}]})", context), FormatError);
}

}  // namespace
}  // namespace Engine
