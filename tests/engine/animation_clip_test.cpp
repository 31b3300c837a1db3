/*
 * Drives clips directly by sampling them at a chosen time, then through the clip player, and reads
 * the results off scene objects or rendered pixels. Curves address children by path and write
 * position, rotation, scale, sprite frame, material value or activation. Time reaches a clip in
 * two ways: a direct Animate call with the step given, or player.Frame(), whose step comes from
 * the clock. The fixture's tests share one object named unit, while the last test uses the render
 * fixture, because it needs a camera and a picture to read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "clip_shapes.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/legacy_animation.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "render_fixture.h"
#include "script/class_builder.h"
#include "support/declare_types.h"

namespace Engine {
namespace {

// Used as the tangents of a key, in the order time, value, in tangent, out tangent. An infinite
// tangent turns the curve into a step, so a frame index or an on/off value is never blended
// between two keys.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

using Testing::Slide;

// False for NaN as well as for either infinity, so one check covers both ways a division by a zero
// length can go wrong.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Clips : public ::testing::Test {
protected:
    // Declared before root, so the player already exists when the object is created.
    Player player{PlayerOptions{true}};
    SceneObject* root = SceneObject::Create("unit");
};

TEST_F(Clips, WrapModesBringTimeIntoTheClip) {
    // Runs from 0 to 2 over 2 s, so the wrapped time must land between 0 and 2. Loop takes -0.5 to
    // 1.5, counting back from the end. PingPong has a period of 4 s: 3 is on the way back at 4 - 3
    // = 1, and 4.5 is 0.5 into the next round.
    const auto clip = Slide(0, 2, 2);
    struct Case {
        WrapMode mode;
        float time;
        float expected;
    };
    const Case cases[] = {
        {WrapMode::Once, 3, 2},         {WrapMode::Once, -1, 0},          {WrapMode::Loop, 2.5f, 0.5f},
        {WrapMode::Loop, -0.5f, 1.5f},  {WrapMode::PingPong, 3, 1},       {WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::ClampForever, 9, 2}, {static_cast<WrapMode>(3), 5, 2},  // an unknown mode plays as Once
        {WrapMode::Default, 5, 2},
    };
    for (const Case& c : cases) {
        clip->wrapMode = c.mode;
        EXPECT_FLOAT_EQ(clip->WrapTime(c.time), c.expected) << EnumName(c.mode) << " at " << c.time;
    }
    clip->wrapMode = static_cast<WrapMode>(3);
    // The stored mode stays the unknown value; the mode that is really played is asked for
    // separately, and it must agree with the times WrapTime gave above.
    EXPECT_EQ(clip->PlayedWrapMode(), WrapMode::Once);
    EXPECT_FALSE(clip->isLooping());
}

TEST_F(Clips, SampleDrivesPlacementSpriteMaterialAndActivationOfTheTree) {
    SceneObject* arm = SceneObject::Create("arm");
    // Builds unit/arm/flag. Curve paths start below the sampled object, so its own name is left
    // out: "arm", then "arm/flag".
    arm->GetTransform()->SetParent(root->GetTransform(), false);
    auto* sprite = arm->AddComponent<SpriteRenderer>();
    SceneObject* flag = SceneObject::Create("flag");
    flag->GetTransform()->SetParent(arm->GetTransform(), false);
    auto texture = std::make_shared<Texture2D>(4, 4);
    const auto frame0 = Sprite::Create(texture, Rect(0, 0, 2, 4), Vector2(0.5f, 0.5f), 1);
    const auto frame1 = Sprite::Create(texture, Rect(2, 0, 2, 4), Vector2(0.5f, 0.5f), 1);

    AnimationClip clip;
    // The SpriteFrame curve holds an index into this list: value 0 shows frame0 and value 1 shows
    // frame1.
    clip.sprites = {frame0, frame1};
    // Linear takes start time, start value, end time, end value. A quarter of the way along, the
    // three straight curves give y 1, a turn of 22.5 degrees and x scale 1 + 2 * 0.25 = 1.5.
    clip.SetCurve("arm", ClipProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 4));
    clip.SetCurve("arm", ClipProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 90));
    clip.SetCurve("arm", ClipProperty::ScaleX, AnimationCurve::Linear(0, 1, 1, 3));
    // Steps: constant keys hold their value until the next key.
    clip.SetCurve("arm", ClipProperty::SpriteFrame,
                  AnimationCurve({{0, 0, kInfinity, kInfinity}, {0.5f, 1, kInfinity, kInfinity}}));
    // The last argument names the material property to drive. The value is read back from the
    // renderer's property block below.
    clip.SetCurve("arm", ClipProperty::MaterialFloat, AnimationCurve::Linear(0, 0, 1, 1), "_GoRange");
    clip.SetCurve("arm/flag", ClipProperty::Active,
                  AnimationCurve({{0, 1, kInfinity, kInfinity}, {0.75f, 0, kInfinity, kInfinity}}));
    // The longest curve decides the length: the stepped curves have their last keys at 0.5 and
    // 0.75, the straight ones at 1.
    EXPECT_FLOAT_EQ(clip.length(), 1);

    // Before both steps: the frame changes at 0.5 and the flag goes off at 0.75.
    clip.SampleAnimation(root, 0.25f);
    Transform* t = arm->GetTransform();
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 1);
    EXPECT_NEAR(t->LocalEulerAngles().z, 22.5f, 1e-3);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(t->LocalScale().y, 1);  // not driven: kept
    EXPECT_EQ(sprite->sprite, frame0);
    MaterialPropertyBlock block;
    sprite->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_GoRange"), 0.25f);
    EXPECT_TRUE(flag->ActiveSelf());

    // Past both steps. The flag is switched off itself, so ActiveSelf is asked, which does not
    // depend on its parents.
    clip.SampleAnimation(root, 0.8f);
    EXPECT_EQ(sprite->sprite, frame1);
    EXPECT_FALSE(flag->ActiveSelf());
    sprite->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_GoRange"), 0.8f);
}

TEST_F(Clips, AClipOfOneFramePutsNoNaNAnywhere) {
    AnimationClip clip;
    // Looping is the hard case here: a plain remainder by a length of 0 is NaN, and it would
    // spread from the time into the position.
    clip.wrapMode = WrapMode::Loop;
    // The empty path drives the sampled object itself.
    clip.SetCurve("", ClipProperty::PositionX, AnimationCurve({{0, 3}}));
    clip.SetCurve("", ClipProperty::RotationY, AnimationCurve({{0, 45}}));
    EXPECT_EQ(clip.length(), 0);
    // Whatever the time, even infinite or NaN, the single key gives the pose: x 3 and 45 degrees
    // about y.
    for (const float time : {0.0f, 0.5f, 100.0f, kInfinity, std::numeric_limits<float>::quiet_NaN()}) {
        clip.SampleAnimation(root, time);
        EXPECT_TRUE(Finite(root->GetTransform()->LocalPosition())) << time;
        EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().x, 3) << time;
        EXPECT_NEAR(root->GetTransform()->LocalEulerAngles().y, 45, 1e-3) << time;
    }
    // Without a length there is nothing to divide by, so time 0 counts as the start and a later
    // time as the end.
    EXPECT_EQ(NormalizedTime(0, 0), 0);
    EXPECT_EQ(NormalizedTime(0.3f, 0), 1);

    // The clip player and its states also stay finite.
    auto* animation = root->AddComponent<Animation>();
    auto once = std::make_shared<AnimationClip>();
    once->SetCurve("", ClipProperty::PositionZ, AnimationCurve({{0, 7}}));
    animation->AddClip(once, "pose");
    ASSERT_TRUE(animation->Play("pose"));
    EXPECT_EQ(animation->State("pose")->normalizedTime(), 0);
    // One frame is enough to put the pose on the object and also to end the clip, since it has no
    // length left to play.
    player.Frame();
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().z, 7);
    EXPECT_FALSE(animation->IsPlaying("pose"));
}

/// Counts the events that reach it; declared to the registry so that clips can call it by name.
class Listener : public Component {
public:
    void Hit(const std::string& what) { heard.push_back(what); }
    std::vector<std::string> heard;
};

TEST_F(Clips, EventsFireOnceForEveryPassOverTheirTime) {
    // The engine's types come first, because Listener is declared with Component as its base.
    Testing::DeclareEngineTypes();
    // The initialiser of a function's static runs once in a process, so running this test again
    // does not declare the class twice.
    static const bool declared = [] {
        Script::Types::Global().Class<Listener, Component>("Engine.Testing.ClipListener").Method("Hit", &Listener::Hit);
        return true;
    }();
    (void)declared;
    auto* listener = root->AddComponent<Listener>();
    auto* animation = root->AddComponent<Animation>();
    auto clip = Slide(0, 1, 1, WrapMode::Loop);
    clip->AddEvent({0.5f, "Hit", "half"});
    // Lies exactly on the end of the loop, where an event is easily lost or fired twice as the
    // time wraps.
    clip->AddEvent({1.0f, "Hit", "end"});
    animation->AddClip(clip, "run");
    animation->Play("run");
    for (int i = 0; i < 5; ++i)
        animation->Animate(0.3f, 0.3f);  // to 1.5 s: one whole pass and a half
    // The steps end at 0.3, 0.6, 0.9, 1.2 and 1.5 s. The second passes 0.5, the fourth passes the
    // end at 1.0, and the fifth reaches 0.5 of the second round.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"half", "end", "half"}));
}

TEST_F(Clips, TheClipPlayerPlaysStopsAndFadesByName) {
    auto* animation = root->AddComponent<Animation>();
    animation->AddClip(Slide(0, 10, 1), "walk");
    animation->AddClip(Slide(100, 100, 1, WrapMode::Loop), "idle");
    // An unknown name is answered with false and starts nothing.
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_FALSE(animation->isPlaying());

    ASSERT_TRUE(animation->Play("walk"));
    // The speed belongs to the state: 0.25 s at speed 2 is 0.5 s of the clip, which puts x at 5.
    animation->State("walk")->speed = 2;
    animation->Animate(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().x, 5);
    EXPECT_TRUE(animation->IsPlaying("walk"));
    // Once: the last pose stays and the clip stops.
    animation->Animate(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().x, 10);
    EXPECT_FALSE(animation->isPlaying());

    animation->Play("walk");
    animation->Animate(0.25f, 0.25f);  // x 5
    animation->CrossFade("idle", 1);
    animation->Animate(0.5f, 0.5f);  // walk 2 s in (ended, weight 0.5), idle weight 0.5
    EXPECT_FLOAT_EQ(animation->State("idle")->weight, 0.5f);
    // The ended walk holds its last x while it fades out: 10 * 0.5 + 100 * 0.5 = 55.
    EXPECT_NEAR(root->GetTransform()->LocalPosition().x, 55, 1e-3);
    animation->Animate(0.5f, 0.5f);
    // The one-second fade is complete, so idle alone sets x and walk no longer counts as playing.
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().x, 100);
    EXPECT_TRUE(animation->IsPlaying("idle"));
    EXPECT_FALSE(animation->IsPlaying("walk"));

    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(Clips, TheClipPlayerStartsItsDefaultClipAndRunsInTheAnimationStage) {
    // Makes each later frame 0.1 s long, so three frames bring x to 0.3.
    player.GetClock().targetFrameRate = 10;
    auto* animation = root->AddComponent<Animation>();
    // Set as the default clip, without AddClip or Play; the first frame starts it.
    animation->clip = Slide(0, 1, 1, WrapMode::Loop);
    player.Frame();  // the first frame takes no time
    EXPECT_TRUE(animation->isPlaying());
    for (int i = 0; i < 3; ++i)
        player.Frame();
    EXPECT_NEAR(root->GetTransform()->LocalPosition().x, 0.3f, 1e-5);
    // Ten frames are exactly one round of the 1 s loop, so x returns to 0.3. The tolerance is
    // wider than before because more steps add more rounding.
    for (int i = 0; i < 10; ++i)
        player.Frame();
    EXPECT_NEAR(root->GetTransform()->LocalPosition().x, 0.3f, 1e-4);  // looped once
    // An inactive object is not animated.
    root->SetActive(false);
    // Had this frame been animated, x would have moved on to 0.4. No frame runs after the object
    // is active again, so the check sees what this one left.
    player.Frame();
    root->SetActive(true);
    EXPECT_NEAR(root->GetTransform()->LocalPosition().x, 0.3f, 1e-4);
}

using ClipPixels = Testing::RenderTest;

TEST_F(ClipPixels, APlayedPoseShowsOnScreen) {
    MakeCamera();
    player.GetClock().targetFrameRate = 10;
    auto red = std::make_shared<Texture2D>(4, 4);
    // One colour for each of the 4 x 4 pixels.
    red->SetPixels32(std::vector<Color32>(16, Color32(255, 0, 0, 255)));
    auto blue = std::make_shared<Texture2D>(4, 4);
    blue->SetPixels32(std::vector<Color32>(16, Color32(0, 0, 255, 255)));
    SceneObject* unit = SceneObject::Create("unit");
    unit->AddComponent<SpriteRenderer>();  // shows nothing until the clip gives it a frame
    auto clip = std::make_shared<AnimationClip>();
    clip->sprites = {Sprite::Create(red, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 2),
                     Sprite::Create(blue, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 2)};
    // Walks from x -3 to 3 over a second, changing frame halfway.
    clip->SetCurve("", ClipProperty::PositionX, AnimationCurve::Linear(0, -3, 1, 3));
    clip->SetCurve("", ClipProperty::SpriteFrame,
                   AnimationCurve({{0, 0, kInfinity, kInfinity}, {0.5f, 1, kInfinity, kInfinity}}));
    auto* animation = unit->AddComponent<Animation>();
    animation->clip = clip;
    player.Frame();  // starts; the first frame takes no time
    // The view is 10 units high, so a unit is kHeight / 10 pixels, and this column lies 3 units
    // left of the centre, where the walk begins.
    const int32_t left = kWidth / 2 - static_cast<int32_t>(3 * kHeight / 10.0f);
    EXPECT_TRUE(Testing::Near(Pixel(left, kHeight / 2), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Testing::Near(Centre(), Color32(0, 0, 0, 255)));
    for (int i = 0; i < 6; ++i)
        player.Frame();  // 0.6 s: x 0.6, past the change of frame
    // Blue shows that the frame changed as well as the position; the starting column must be empty
    // again, so no old picture stays behind.
    EXPECT_TRUE(Testing::Near(Centre(), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Testing::Near(Pixel(left, kHeight / 2), Color32(0, 0, 0, 255)));
}

}  // namespace
}  // namespace Engine
