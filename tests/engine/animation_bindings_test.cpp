/*
 * Runs Lua chunks against the engine's animation, particle, line, trail, tween and culling types,
 * and checks what scripts can build, drive and read back. The chunks of a test share one Lua
 * environment, so globals set in one are read by the next, while the test steps the player in
 * between. Results come back as strings, which makes number formatting part of the expected
 * values. Bad indices have to reach C++ as exceptions.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "script/env.h"
#include "support/declare_types.h"
#include "support/log_record.h"

namespace Engine {
namespace {

class AnimationBindings : public ::testing::Test {
protected:
    AnimationBindings() {
        // The engine types are declared before the Lua environment is created, so that the scripts
        // find them under Engine.
        Testing::DeclareEngineTypes();
        env = Script::LuaEnv::Create();
        // At 10 frames a second a frame stands for 0.1 s, the unit behind the expected values in
        // the tests.
        player.GetClock().targetFrameRate = 10;
    }

    std::string Run(const std::string& code) {
        // A chunk without a return gives an empty string, and results after the first are dropped.
        // A script error leaves as an exception, so a failed assert inside a chunk fails the test.
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }

    Player player{PlayerOptions{true}};
    std::shared_ptr<Script::LuaEnv> env;
};

TEST_F(AnimationBindings, ScriptsBuildClipsAndPlayThemWithTheClipPlayer) {
    Run(R"(
        unit = Engine.SceneObject("unit")
        local clip = Engine.AnimationClip()
        clip.wrapMode = Engine.WrapMode.Loop
        clip:SetCurve("", Engine.ClipProperty.PositionX, Engine.AnimationCurve.Linear(0, 0, 1, 10))
        clip:AddEvent(Engine.AnimationEvent(0.5, "Nothing"))
        animation = unit:AddComponent(Engine.Animation)
        animation.playAutomatically = false
        animation:AddClip(clip, "walk")
        assert(animation:Play("walk"))
        animation:GetState("walk").speed = 2
    )");
    player.Frame();
    player.Frame();
    player.Frame();
    // The curve climbs 10 units a second and the state runs at double speed, so x = 4 is clip time
    // 0.4, or two steps of 0.1 s out of the three frames. The event at 0.5 has not been reached by
    // then.
    EXPECT_EQ(Run("return unit.transform.position.x"), "4");
    // Lua formats the joined float itself, hence "1.0", whereas the bare number above went through
    // AsString and came out as "4".
    EXPECT_EQ(Run("return tostring(animation:IsPlaying('walk')) .. ' ' .. animation:GetState('walk').length"),
              "true 1.0");
    Run("animation:Stop()");
    EXPECT_EQ(Run("return tostring(animation.isPlaying)"), "false");
    // An unknown clip name gives false rather than an error.
    EXPECT_EQ(Run("return tostring(animation:Play('run'))"), "false");
    // Time 1 is halfway between the keys (0, 1) and (2, 3), so the value is halfway too.
    EXPECT_EQ(Run("return Engine.AnimationCurve({Engine.Keyframe(0, 1), Engine.Keyframe(2, 3)}):Evaluate(1)"), "2");
}

TEST_F(AnimationBindings, ScriptsDriveAnAnimatorByNamesAndHashes) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"IsMove", AnimatorControllerParameterType::Bool}};
    auto run = std::make_shared<AnimationClip>();
    run->wrapMode = WrapMode::Loop;
    // The curve holds 3 from time 0 to 1, which gives both the expected height and the clip length
    // of 1.0 read further down.
    run->SetCurve("", ClipProperty::PositionY, AnimationCurve::Constant(0, 1, 3));
    AnimatorState moving{"run", "", run};
    AnimatorState still{"stand"};
    AnimatorTransition go;
    go.destination = "run";
    go.conditions = {{AnimatorConditionMode::If, "IsMove"}};
    // The braced lists copy their elements, so the transition has to be complete before it goes
    // into the state, and the state before it goes into the layer.
    still.transitions = {go};
    controller->layers.push_back({"Base Layer", 1, {}, {still, moving}});
    SceneObject::Create("hero")->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);

    Run(R"(
        hero = Engine.SceneObject.Find("hero")
        animator = hero:GetComponent(Engine.Animator)
        animator:SetBool("IsMove", true)
    )");
    player.Frame();
    player.Frame();
    EXPECT_EQ(Run("return tostring(animator:GetCurrentAnimatorStateInfo(0):IsName('run'))"), "true");
    EXPECT_EQ(Run("return hero.transform.position.y"), "3");
    // The parameter set by name is read by hash, so both must lead to the same entry.
    EXPECT_EQ(Run("return tostring(animator:GetBool(Engine.Animator.StringToHash('IsMove')))"), "true");
    // No frame runs between the calls and the check: the transition and its next state have to be
    // visible as soon as the cross-fade is requested.
    EXPECT_EQ(Run(R"(
        animator:Play("stand", 0, 0)
        animator:CrossFadeInFixedTime(Engine.Animator.StringToHash("run"), 0.5)
        return tostring(animator:IsInTransition(0)) .. " " .. animator:GetNextAnimatorStateInfo(0).length)"),
              "true 1.0");
    EXPECT_EQ(Run(R"(
        animator.applyRootMotion = true
        animator.speed = 0.5
        animator.cullingMode = Engine.AnimatorCullingMode.CullCompletely
        return tostring(animator:HasState(0, Engine.Animator.StringToHash("run"))) .. " " .. animator.layerCount)"),
              "true 1");
    Testing::ErrorLog quiet;
    // The controller has one layer, so index 2 is out of range.
    EXPECT_THROW(Run("animator:GetCurrentAnimatorStateInfo(2)"), std::exception);
}

TEST_F(AnimationBindings, ScriptsRunParticlesTrailsLinesTweensAndCullingGroups) {
    // The modules are edited in a local and assigned back before Play, so the system starts with a
    // rate of zero and a single burst of 7. Names used by later chunks are globals; the rest are
    // local to this one.
    Run(R"(
        local fx = Engine.SceneObject("fx")
        fx:AddComponent(Engine.ParticleSystemRenderer)
        ps = fx:AddComponent(Engine.ParticleSystem)
        local main = ps.main
        main.playOnAwake = false
        main.startLifetime = Engine.MinMax(2)
        main.startSize = Engine.MinMax(0.5, 1)
        ps.main = main
        local emission = ps.emission
        emission.rateOverTime = 0
        emission.bursts = {Engine.ParticleBurst(0, 7)}
        ps.emission = emission
        ps:Play()

        line = fx:AddComponent(Engine.LineRenderer)
        line.positionCount = 2
        line:SetPosition(1, Engine.Vector3(0, 2, 0))
        line.startWidth = 0.5
        line.colorGradient = Engine.Gradient.Between(Engine.Color(1, 0, 0, 1), Engine.Color(0, 0, 1, 0))

        local mover = Engine.SceneObject("mover")
        trail = mover:AddComponent(Engine.TrailRenderer)
        trail.time = 1
        done = 0
        tween = Engine.Tween.Move(mover.transform, Engine.Vector3(3, 0, 0), 0.2)
            :SetEase(Engine.Ease.Linear):OnComplete(function() done = done + 1 end)

        group = Engine.CullingGroup()
        group:SetBoundingSpheres({Engine.BoundingSphere(Engine.Vector3(0, 0, 0), 1)})
        group:SetBoundingDistances({5})
        group:SetDistanceReferencePoint(mover.transform)
        changes = {}
        group.onStateChanged = function(e) changes[#changes + 1] = e.index .. ":" .. e.currentDistance end
    )");
    for (int i = 0; i < 5; ++i)
        player.Frame();
    // Five frames cover at most 0.5 s of the 2 s lifetime, so the 7 burst particles are still
    // alive.
    EXPECT_EQ(Run("return ps.particleCount .. ' ' .. tostring(ps.isPlaying) .. ' ' .. tostring(ps.isStopped)"),
              "7 true false");
    EXPECT_EQ(Run("return line:GetPosition(1).y .. ' ' .. line.startWidth .. ' ' .. line.endColor.a"), "2.0 0.5 0.0");
    // The tween takes 0.2 s, two steps, and its callback must have run once. The three trail
    // points fit x = 0, 1.5 and 3, none of them older than the trail's 1 s.
    EXPECT_EQ(Run("return done .. ' ' .. tostring(tween.isComplete) .. ' ' .. trail.positionCount"), "1 true 3");
    // The mover ends 3 units from the sphere's centre, inside the distance of 5, so band 0 is
    // reported once and never changes.
    EXPECT_EQ(Run("return table.concat(changes, ',')"), "0:0");
    Run("ps:Stop(true, Engine.ParticleSystemStopBehavior.StopEmittingAndClear) trail:Clear() group:Dispose()");
    EXPECT_EQ(Run("return tostring(ps.isStopped) .. ' ' .. trail.positionCount"), "true 0");
    Testing::ErrorLog quiet;
    // Positions count from zero and the line has two, so 1 is the last valid index.
    EXPECT_THROW(Run("line:SetPosition(5, Engine.Vector3(0, 0, 0))"), std::exception);
}

}  // namespace
}  // namespace Engine
