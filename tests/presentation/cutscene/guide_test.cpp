/*
 * Plays small timelines written as JSON and checks how their clips steer the director, the shared
 * TimeLineManager and the scene. Pause points stop the director and are recorded by id in the
 * manager, whose PlayTimeLine resumes or jumps; loop, jump and finish clips act on the director's
 * time or the manager's callback; shake and material clips change scene objects. Tests in game
 * time advance by frames of 1/60 s, while those in Manual mode set a time and call Evaluate to
 * land on an exact moment. The manager is shared state, so its record is cleared wherever an id
 * has to pause again.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/properties.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "presentation/cutscene/cutscene_clips.h"
#include "presentation/cutscene/cutscene_fixture.h"

namespace Korvane::Testing {
namespace {

using Engine::PlayState;

// The track name matters: the manager looks for pause points in an output called Pause. Id 7
// appears twice on purpose of the lookup checks, at 3 and at 4.
constexpr const char* kGuide = R"({"tracks": [{"name": "Pause", "clips": [
    {"kind": "PauseClip", "Id": 5, "start": 1, "duration": 0.5},
    {"kind": "PauseClip", "Id": 6, "start": 2, "duration": 0.5, "finishGuideStep": true},
    {"kind": "PauseClip", "Id": 7, "start": 3, "duration": 0.5},
    {"kind": "PauseClip", "Id": 7, "start": 4, "duration": 0.5}]}]})";

TEST_F(Cutscenes, APausePointPausesOnceAndResumingGoesOnOrJumpsToIt) {
    Engine::PlayableDirector* d = Director(kGuide);
    int finished = 0;
    manager()->SetFinishCallback(Engine::Delegate<void()>::From([&] { ++finished; }));
    d->Play();
    // 70 frames are about 1.17 s, past the point at 1. The exact 1.0 below therefore shows a
    // rewind and not just a stop at the frame that noticed the clip.
    Frames(70);
    EXPECT_EQ(d->state(), PlayState::Paused);
    EXPECT_NEAR(d->time(), 1.0, 1e-9);  // rewound to the pause point's start
    EXPECT_EQ(manager()->PausedIds(), std::vector<int32_t>{5});

    manager()->PlayTimeLine(d, 5);  // continues through the point where it waits
    EXPECT_EQ(manager()->CurId, 5);
    EXPECT_DOUBLE_EQ(manager()->SkipTime(), 1.0);
    // Ten frames add about 0.17 s, which leaves the time inside the clip from 1 to 1.5: a point
    // already recorded lets the director through.
    Frames(10);
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_GT(d->time(), 1.1);
    // CurId is already 5, so this call sets no skip; without that rule the director would be taken
    // back to 1.0.
    manager()->PlayTimeLine(d, 5);  // the point resumed last: only plays
    EXPECT_DOUBLE_EQ(manager()->SkipTime(), 0);

    Frames(60);  // reaches 6, which finishes the guide step as it pauses
    EXPECT_EQ(d->state(), PlayState::Paused);
    EXPECT_NEAR(d->time(), 2.0, 1e-9);
    EXPECT_EQ(finished, 1);
    // The callback is used up by the first finish, so a further event must not raise the count.
    manager()->FinishEvent();
    EXPECT_EQ(finished, 1);

    manager()->PlayTimeLine(d, 0);  // plays on; 6 was recorded by its pause
    // From 2.0, 40 frames reach about 2.67: beyond the clip of 6, and short of the next point at
    // 3.
    Frames(40);
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_GT(d->time(), 2.5);

    // Another pause point's id jumps to its start and plays through it: the first of two 7s.
    EXPECT_EQ(manager()->PausePoints().at(7), 3.0);
    // Forgets the recorded ids, so that passing point 7 below is owed to the jump and not to an
    // earlier pause.
    manager()->Clear();
    manager()->PlayTimeLine(d, 7);
    EXPECT_DOUBLE_EQ(d->time(), 3.0);
    // Ends near 3.67, before the second 7 at 4 can come into play.
    Frames(40);
    EXPECT_EQ(d->state(), PlayState::Playing);
}

TEST_F(Cutscenes, PausePointsThatCannotBeFoundLeaveTheDirectorAlone) {
    Engine::Testing::LogRecord log;
    Engine::PlayableDirector* d = Director(kGuide);
    // Gives the director a recognisable time: a failed lookup that rewound or jumped would show up
    // as something other than 0.25.
    d->SetTime(0.25);
    manager()->PlayTimeLine(d, 9);
    EXPECT_TRUE(log.Has("这个timeline文件不包含ID9的clip"));
    EXPECT_TRUE(log.Has("second pause point 7"));  // the scan warned of the repeated id
    EXPECT_EQ(d->time(), 0.25);
    EXPECT_EQ(d->state(), PlayState::Paused);

    Engine::PlayableDirector* plain = Director(R"({"tracks": [{"name": "Other", "clips": [
        {"kind": "PauseClip", "Id": 3, "start": 1}]}]})",
                                               "plain");
    manager()->PlayTimeLine(plain, 3);  // no output named "Pause": ignored silently
    EXPECT_EQ(plain->state(), PlayState::Paused);
    EXPECT_FALSE(log.Has("ID3"));
}

TEST_F(Cutscenes, APausePointWithIdZeroPausesEveryTime) {
    Engine::PlayableDirector* d = Director(R"({"tracks": [{"name": "Pause", "clips": [
        {"kind": "PauseClip", "Id": 0, "start": 0.5, "duration": 0.5}]}]})");
    d->Play();
    for (int round = 0; round < 2; ++round) {
        // 40 frames are about 0.67 s, enough to pass 0.5 from the start as well as from the point
        // itself. In the second round the clip pauses again, as the id 0 was not recorded by the
        // first.
        Frames(40);
        EXPECT_EQ(d->state(), PlayState::Paused) << round;
        EXPECT_NEAR(d->time(), 0.5, 1e-9) << round;
        manager()->PlayTimeLine(d, 0);
    }
    // Zero is kept out of both the record and the lookup table, which fits PlayTimeLine, where 0
    // asks for plain playing and names no point.
    EXPECT_TRUE(manager()->PausedIds().empty());
    EXPECT_TRUE(manager()->PausePoints().empty());
}

TEST_F(Cutscenes, APauseHoldsBoundAnimatorsAtTheirPose) {
    auto walk = std::make_shared<Engine::AnimationClip>();
    walk->SetName("walk");
    walk->wrapMode = Engine::WrapMode::Loop;
    // The last key sets the clip's length, and the normalized times expected below depend on it.
    walk->SetCurve("", Engine::ClipProperty::PositionX, Engine::AnimationCurve::Linear(0, 0, 2, 1));  // 2 s long
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimatorControllerLayer layer;
    layer.states.push_back(Engine::AnimatorState{});
    layer.states.back().name = "idle";
    layer.states.push_back(Engine::AnimatorState{});
    layer.states.back().name = "walk";
    layer.states.back().motion = walk;
    controller->layers.push_back(layer);
    struct Case {
        const char* loop;
        float normalized;
    };
    // At time 5 a clip of 2 s has run 2.5 times. Looping keeps the fraction, 0.5; without looping
    // the pose stays at the end, 1.0.
    for (const Case c : {Case{"On", 0.5f}, Case{"Off", 1.0f}}) {
        Engine::SceneObject* hero = Engine::SceneObject::Create("hero");
        auto* animator = hero->AddComponent<Engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        Engine::PlayableDirector* d = Director(std::string(R"({"tracks": [
            {"name": "Pause", "clips": [{"kind": "PauseClip", "Id": 1, "start": 5, "duration": 1}]},
            {"name": "Hero", "type": "Animation", "clips": [{"start": 0, "duration": 10, "name": "w", "loop": ")") +
                                                   c.loop + R"("}]},
            {"name": "Lost", "type": "Animation", "clips": [{"start": 0, "duration": 10}]}]})",
                                               "cut", Engine::DirectorUpdateMode::Manual);
        // The animation comes from the code here: the source names none, as a lost one would.
        auto* asset = dynamic_cast<Engine::AnimationPlayableAsset*>(d->timeline()->tracks[1]->clips[0].asset.get());
        asset->clip = walk;
        d->SetGenericBinding(d->timeline()->tracks[1].get(), animator);
        // Lost gets an animator too, so what the manager reports is the missing animation and not
        // a missing binding.
        d->SetGenericBinding(d->timeline()->tracks[2].get(),
                             Engine::SceneObject::Create("lost")->AddComponent<Engine::Animator>());
        Engine::Testing::ErrorLog errors;
        manager()->PlayTimeLine(d, 0);
        // Manual mode leaves the clock to the test: this lands exactly on the start of the pause
        // clip, and Evaluate lets the clip act.
        d->SetTime(5);
        d->Evaluate();
        EXPECT_EQ(d->state(), PlayState::Paused) << c.loop;
        EXPECT_TRUE(animator->applyRootMotion) << c.loop;
        const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(state.IsName("walk")) << c.loop;
        EXPECT_FLOAT_EQ(state.normalizedTime, c.normalized) << c.loop;
        EXPECT_TRUE(errors.Has({"cut中的Lost有动画丢失"})) << c.loop;
        manager()->PlayTimeLine(d, 1);  // resuming switches root motion off again
        EXPECT_FALSE(animator->applyRootMotion) << c.loop;
        // The second case uses Id 1 again. Left in the record, it would count as paused already
        // and the director would run through it.
        manager()->Clear();
        Engine::DestroyImmediate(d->GetSceneObject());
    }
}

TEST_F(Cutscenes, LoopsJumpBackUntilLetPassOnceAndGuideClipsFinishOncePerGraph) {
    Engine::PlayableDirector* d = Director(R"({"tracks": [
        {"name": "Loop", "type": "CircleStartTrack", "clips": [{"kind": "CircleStartClip", "start": 1}]},
        {"name": "Wait", "clips": [{"kind": "CirCleWaitClip", "start": 4, "duration": 0.5}]},
        {"name": "Jump", "type": "JumpTrack", "clips": [{"kind": "JumpClip", "start": 6, "jumpTime": 8}]},
        {"name": "Done", "clips": [{"kind": "FinishGuideClip", "start": 9, "duration": 0.5}]}]})",
                                           "cut", Engine::DirectorUpdateMode::Manual);
    // The source gives these two clips no duration, so the values come from their track types. The
    // times tried below rely on them: 1.5 lies within 1 to 3, and 6.2 within 6 to 6.5.
    EXPECT_EQ(d->timeline()->tracks[0]->clips[0].duration, 2);  // the loop track's clip length
    EXPECT_EQ(d->timeline()->tracks[2]->clips[0].duration, 0.5);
    int finished = 0;
    const auto count = Engine::Delegate<void()>::From([&] { ++finished; });
    d->Play();
    // Returns the time after the evaluation, which differs from t when a clip has moved the
    // director.
    const auto at = [&](double t) {
        d->SetTime(t);
        d->Evaluate();
        return d->time();
    };
    at(1.5);
    EXPECT_EQ(manager()->MarkTime, 1.5);
    EXPECT_EQ(at(4.1), 1.5);  // back to the mark
    manager()->SkipMarkBack = true;
    // 3.9 lies before the waiting clip, so the next step enters it afresh; a clip that is already
    // active would not be entered again.
    at(3.9);
    EXPECT_EQ(at(4.1), 4.1);  // one pass
    EXPECT_FALSE(manager()->SkipMarkBack);
    at(3.9);
    EXPECT_EQ(at(4.1), 1.5);  // and back again
    // 6.2 falls in the jump clip, which sends the director to its jumpTime of 8.
    EXPECT_EQ(at(6.2), 8);
    manager()->SetFinishCallback(count);
    at(9.1);
    // A finish uses the callback up, so it is set again: a second post from the same playable
    // would then be counted. It stays waiting until the rebuilt graph posts.
    manager()->SetFinishCallback(count);
    at(8.5);
    at(9.1);  // the same playable has posted already
    EXPECT_EQ(finished, 1);
    // Rebuilding makes new playables, which have not posted yet, so the same clip can finish once
    // more.
    d->RebuildGraph();
    at(8.5);
    at(9.1);
    EXPECT_EQ(finished, 2);
}

TEST_F(Cutscenes, AShakeLeavesItsObjectAtTheRestHeight) {
    Engine::SceneObject* camera = Engine::SceneObject::Create("ShakeCam");
    camera->GetTransform()->SetPosition(Engine::Vector3(3, 10, -4));
    // The last two clips name objects that do not exist. They run beside the real shake and must
    // not keep it from playing.
    Engine::PlayableDirector* d = Director(R"({"tracks": [{"name": "Shake", "clips": [
        {"kind": "ShakeClip", "start": 0, "duration": 0.5, "target": "ShakeCam", "strength": [1, 1, 0], "vibrato": 8},
        {"kind": "ShakeClip", "start": 0, "duration": 0.5, "target": "nobody", "strength": [1, 1, 0]},
        {"kind": "MaterialClip", "start": 0, "duration": 0.5, "render": "nobody", "key": "_Cut"}]}]})");
    d->Play();
    Frames(10);
    EXPECT_NE(camera->GetTransform()->Position(), Engine::Vector3(3, 10, -4));  // shaking
    // 40 frames in all are about 0.67 s, past the clip's 0.5 s.
    Frames(30);
    const Engine::Vector3 rest = camera->GetTransform()->Position();
    // The height at the end is 35, not the 10 the object started from; x and z stay within 1 of
    // where they were.
    EXPECT_FLOAT_EQ(rest.y, 35.0f);
    EXPECT_NEAR(rest.x, 3, 1.0);
    EXPECT_NEAR(rest.z, -4, 1.0);
}

TEST_F(Cutscenes, AMaterialClipSwapsTheFirstMaterialAndMovesItsValueAcrossTheClip) {
    auto* body = Engine::SceneObject::Create("Body")->AddComponent<Engine::MeshRenderer>();
    const auto old = std::make_shared<Engine::Material>(nullptr), other = std::make_shared<Engine::Material>(nullptr);
    body->SetSharedMaterials({old, other});
    Engine::PlayableDirector* d = Director(R"({"tracks": [{"name": "Fx", "clips": [
        {"kind": "MaterialClip", "start": 1, "duration": 2, "render": "Body", "key": "_Cut", "startValue": 1,
         "endValue": 0}]}]})",
                                           "cut", Engine::DirectorUpdateMode::Manual);
    const auto swapped = std::make_shared<Engine::Material>(nullptr);
    // The source carries no material, so it is put in before Play. The cast to a reference throws
    // if the clip has another type.
    dynamic_cast<Timeline::MaterialClip&>(*d->timeline()->tracks[0]->clips[0].asset).mat = swapped;
    d->Play();
    for (double t : {0.5, 1.5, 2.5, 3.5}) {
        d->SetTime(t);
        d->Evaluate();
        // A new block for each time, so the value read is the one the renderer holds and not a
        // leftover from the round before.
        Engine::MaterialPropertyBlock block;
        body->GetPropertyBlock(block);
        EXPECT_EQ(body->sharedMaterials()[0], t < 1 ? old : swapped) << t;  // not undone when the clip ends
        EXPECT_EQ(body->sharedMaterials()[1], other) << t;
        // The value falls from 1 to 0 over 2 s: 0.75 at 1.5 and 0.25 at 2.5. Before the clip the
        // property is unset and reads 0; after it the last value written, 0.25, remains, since no
        // evaluation took place at the very end.
        EXPECT_FLOAT_EQ(block.GetFloat("_Cut"), t < 1 ? 0.0f : (t < 3 ? 1.0f - static_cast<float>(t - 1) / 2 : 0.25f))
            << t;
    }
}

TEST_F(Cutscenes, OutputsBindToTheTargetsTransformAnimatorOrObjectByStreamName) {
    Engine::PlayableDirector* d = Director(R"({"tracks": [{"name": "Hero[Anim]", "type": "Animation"},
        {"name": "Hero[Tran]"}, {"name": "Hero"}, {"name": "Hero[Fx]"}, {"name": "Other[Anim]"}, {"name": "Hero[Anim]x"}]})");
    Engine::SceneObject* hero = Engine::SceneObject::Create("hero");
    auto* animator = hero->AddComponent<Engine::Animator>();
    // The name to match is the argument Hero; the object's own name is hero in lower case and
    // plays no part.
    manager()->BindTimeLineSourceObj(d->GetSceneObject(), "Hero", hero);
    const auto& tracks = d->timeline()->tracks;
    EXPECT_EQ(d->GetGenericBinding(tracks[0].get()), animator);
    EXPECT_EQ(d->GetGenericBinding(tracks[1].get()), hero->GetTransform());
    EXPECT_EQ(d->GetGenericBinding(tracks[2].get()), hero);
    // Fx is neither Anim nor Tran, so the object itself is bound, as for a name without brackets.
    EXPECT_EQ(d->GetGenericBinding(tracks[3].get()), hero);
    EXPECT_EQ(d->GetGenericBinding(tracks[4].get()), nullptr);
    EXPECT_EQ(d->GetGenericBinding(tracks[5].get()), animator);  // the pattern is searched for, not matched whole
}

}  // namespace
}  // namespace Korvane::Testing
