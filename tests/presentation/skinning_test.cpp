/*
 * Tests the player of baked skinned animations, from its clock up to the pixels it draws, on the
 * soldier that the Skinning fixture bakes and loads. Time moves in one of two ways: Frames runs
 * whole player frames at 30 a second and draws them, while a Stepper switches the unit's component
 * off and advances its player by exact steps. The remaining tests cover what surrounds playback:
 * resources shared between units, broken baked data, joints, detail meshes, scripts, and units
 * made while the engine is not playing.
 */
#include <cmath>

#include "core/json.h"
#include "engine/device/window.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "presentation/skinning/ossivar_resources.h"
#include "presentation/skinning/ossivar_util.h"
#include "script/env.h"
#include "skinning_fixture.h"

namespace Korvane::Testing {
namespace {

using Engine::Testing::Near;

/// Steps a player by hand with a step that floats hold exactly, its component kept from stepping.
struct Stepper {
    // Holds a reference to the player inside the component, so the unit must outlive the Stepper.
    // Disabling the component keeps player.Frame() from advancing the clock a second time.
    explicit Stepper(OssivarPlayerMono* mono) : player(*mono->player) { mono->SetEnabled(false); }
    // Sums of 1/32 carry no rounding error, so the tests can compare mTime with ==. At 30 frames a
    // second a step is 0.9375 of a clip frame. Returns the frame the player shows after the step.
    int32_t Step(float dt = 1.0f / 32) {
        player.Update(dt);
        return player.lastPlayingFrameIndex;
    }
    OssivarPlayer& player;
};

TEST_F(Skinning, PosesDrawFromTheBoneTextureByPixels) {
    OssivarPlayerMono* unit = Unit();
    ASSERT_TRUE(unit->anim);
    ASSERT_TRUE(unit->mesh);
    ASSERT_TRUE(unit->mtrl);
    ASSERT_TRUE(unit->textureRawData);
    ASSERT_TRUE(unit->player);
    unit->player->Play("attack");
    Frames(2);
    // At() maps the world at 4.8 pixels a unit, 48 pixels for 10 units: (0, -2) lies in the middle
    // of the body and (0, 0.5) in the upright arm.
    EXPECT_TRUE(Near(At(0, -2), kRed)) << "the body";
    EXPECT_TRUE(Near(At(0, 0.5f), kGreen)) << "the arm stands up at the start";
    EXPECT_TRUE(Near(At(1.2f, -1), kBlack));
    // With the two frames before, this is well past the clip's 16 frames, so the player holds the
    // last one, index 15.
    Frames(20);
    EXPECT_EQ(unit->player->lastPlayingFrameIndex, 15);
    EXPECT_TRUE(Near(At(0, 0.5f), kBlack)) << "the arm has swung down to the right";
    EXPECT_TRUE(Near(At(1.2f, -1), kGreen));
    EXPECT_TRUE(Near(At(0, -2), kRed));

    // A clip of one frame: the arm held out to the left, and no value that is not a number.
    unit->player->Play("pose");
    Frames(2);
    EXPECT_TRUE(Near(At(-1.2f, -1), kGreen));
    // A clip of one frame has no span to divide the index by, and the answer is defined as 0.
    EXPECT_EQ(unit->player->NormalizedTime(), 0);
    Engine::MaterialPropertyBlock block;
    unit->player->Renderer()->GetPropertyBlock(block, 0);
    const Engine::Vector4 frame = block.GetVector(OssivarShaderNames::FrameIndex);
    EXPECT_EQ(frame.x, 0);
    EXPECT_TRUE(std::isfinite(frame.y) && std::isfinite(unit->player->NormalizedTime()));

    // A long cross-fade begins at the previous clip's pose, and every blend variant draws.
    unit->player->CrossFade("attack", 10);
    // Two frames into a fade of 10 s the new clip weighs next to nothing, so the arm is still held
    // out to the left; the tolerance of 40 allows for the small share of the other pose.
    Frames(2);
    EXPECT_EQ(unit->player->CurrentMaterialState(),
              OssivarPlayerResources::MaterialState::RootOff_BlendOn_CrossFadeRootOff);
    EXPECT_TRUE(Near(At(-1.2f, -1), kGreen, 40));
    // With root motion on, the first part of the state's name follows the clip being played and
    // the last part the clip being faded out. Walk moves the root and idle does not, so fading
    // from walk to idle and then back gives the two mixed states.
    unit->player->SetRootMotionEnabled(true);
    unit->player->Play("walk");
    unit->player->CrossFade("idle", 10);
    Frames(2);
    EXPECT_EQ(unit->player->CurrentMaterialState(),
              OssivarPlayerResources::MaterialState::RootOff_BlendOn_CrossFadeRootOn);
    unit->player->CrossFade("walk", 10);
    Frames(2);
    EXPECT_EQ(unit->player->CurrentMaterialState(),
              OssivarPlayerResources::MaterialState::RootOn_BlendOn_CrossFadeRootOff);
    // The walk may have moved the unit, so the body is looked for where the unit is now.
    EXPECT_TRUE(Near(At(unit->GetTransform()->Position().x, -2), kRed));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Skinning, TheBoneTreeReadsAsText) {
    const auto anim = bundle->LoadAsset<OssivarAnimation>("soldier");
    ASSERT_TRUE(anim);
    // Bone 1 is Arm, a child of Body; the path runs from the root down, and the tree indents a
    // child by four spaces.
    EXPECT_EQ(OssivarUtil::BoneHierarchyPath(*anim, 1), "Body/Arm");
    EXPECT_EQ(OssivarUtil::BonesHierarchyTree(*anim), "Body\n    Arm\n");
    // The standard MD5 test value for "abc", in upper-case hex digits.
    EXPECT_EQ(OssivarUtil::MD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(Skinning, AOneShotClipRunsItsFramesOnceAndRestartsOnlyAtItsEnd) {
    Stepper s(Unit());
    // Counts only calls that carry the id 7, the one baked on the attack clip.
    int events = 0;
    s.player.onAnimEvent.Add(Engine::Delegate<void(std::shared_ptr<OssivarPlayer>, int32_t)>::From(
        [&](std::shared_ptr<OssivarPlayer>, int32_t id) { events += id == 7; }));
    s.player.Play("attack");
    // The clock restarts once, so the first two steps both show frame 0.
    std::vector<int32_t> shown;
    // After step n the clock stands at (n - 1) / 32 and the frame is that time x 30, rounded down:
    // step 3 gives 1.875, so frame 1, and step 17 gives exactly 15. From there on the last frame
    // is held.
    for (int i = 0; i < 20; ++i)
        shown.push_back(s.Step());
    const std::vector<int32_t> expected = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15, 15};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(events, 1) << "frame 5 fires once while it stays written";
    EXPECT_TRUE(s.player.IsTimeAtTheEndOfLoop());
    // The last index, 15, over 0.5 s x 30 - 1 = 14, so the value ends slightly above 1.
    EXPECT_EQ(s.player.NormalizedTime(), 15.0f / 14);

    s.player.Play("attack");  // at its end: begins again
    EXPECT_EQ(s.player.mTime, 0);
    // Three steps bring the clock to 2/32, clearly short of the end at 16/32, so the next Play
    // finds the clip in mid-run.
    s.Step();
    s.Step();
    s.Step();
    EXPECT_FALSE(s.player.IsTimeAtTheEndOfLoop());
    const float before = s.player.mTime;
    s.player.Play("attack");  // mid-run: nothing
    EXPECT_EQ(s.player.mTime, before);
}

TEST_F(Skinning, FollowUpsCrossFadesAndSpeedMultipliers) {
    Stepper s(Unit());
    s.player.AddAniTransition("attack", "idle");
    EXPECT_FALSE(s.player.AddAniTransition("attack", "walk")) << "the first follow-up stays";
    s.player.Play("attack");
    // The 17th step brings the clock to 16/32 = 0.5, the end of the attack.
    for (int i = 0; i < 17; ++i)
        s.Step();
    EXPECT_EQ(s.player.PlayingClipName(), "idle") << "in the step the attack reached its end";

    s.player.CrossFade("attack", 0.3f);
    using State = OssivarPlayerResources::MaterialState;
    std::vector<float> factors;
    // Runs ten times, from t = 0 to 9/32 = 0.28125. The factor is read before the step, so the
    // first one belongs to a fade that has not moved yet and must be 0.
    for (float t = 0; t < 0.3f; t += 1.0f / 32) {
        EXPECT_EQ(s.player.CurrentMaterialState(), State::RootOff_BlendOn_CrossFadeRootOff);
        factors.push_back(
            OssivarPlayerResources::CrossFadeBlendFactor(s.player.crossFadeProgress, s.player.crossFadeTime));
        s.Step();
    }
    EXPECT_TRUE(std::is_sorted(factors.begin(), factors.end()));
    EXPECT_EQ(factors.front(), 0);
    // Thirteen steps in all, about 0.41 s, are safely past the 0.3 s of the fade, and the blend
    // variant is given up.
    for (int i = 0; i < 3; ++i)
        s.Step();
    EXPECT_EQ(s.player.CurrentMaterialState(), State::RootOff_BlendOff);

    s.player.ChangeSpeedMultiplier(2);
    // Attack is in mid-run, where Play does nothing. Going through another clip makes it start
    // again from 0.
    s.player.Play("pose");
    s.player.Play("attack");
    s.Step();
    s.Step();
    EXPECT_EQ(s.player.mTime, 1.0f / 32) << "an unmarked clip ignores the multiplier";
    s.player.SetAniHasSpeedMultiplier("attack");
    // Once the clip is marked, a step counts double: 1/32 + 2 x 1/32 = 3/32.
    s.Step();
    EXPECT_EQ(s.player.mTime, 3.0f / 32);

    // A wrap mode the player does not know plays as Once: held at its last frame.
    const auto idle = s.player.GetClip("idle");
    // Changes the loaded clip itself; each test loads a bundle of its own, so the change ends with
    // this one.
    idle->wrapMode = static_cast<OssivarWrapMode>(7);
    s.player.Play("idle");
    EXPECT_EQ(s.player.WrapMode(), OssivarWrapMode::Once);
    // Idle has 31 frames and lasts 1 s. Forty steps go beyond that, and instead of wrapping round,
    // the clock stays at 1 and the frame at 30.
    for (int i = 0; i < 40; ++i)
        s.Step();
    EXPECT_EQ(s.player.lastPlayingFrameIndex, 30);
    EXPECT_EQ(s.player.mTime, 1);
}

TEST_F(Skinning, LoopingUnitsShareOneClockUnlessTheirClipAsksForADifference) {
    Stepper a(Unit(-3));
    Stepper b(Unit(3));
    a.player.Play("idle");
    b.player.Play("idle");
    for (int i = 0; i < 40; ++i) {
        player.Frame();  // the shared clock advances once a frame, by its first caller's step
        // Had each unit advanced the shared clock, the second would run a step ahead of the first;
        // equal results show that it moves once a frame.
        EXPECT_EQ(a.Step(), b.Step());
    }
    EXPECT_EQ(a.player.Resources(), b.player.Resources());
    // Both units point at the same clip, so setting the flag through one turns it on for the other
    // as well.
    a.player.GetCurrentClip()->individualDifferenceEnabled = true;
    a.player.SetTimeDiff(0.5f);
    b.player.SetTimeDiff(0.0f);  // the clip is shared: b draws an offset of its own too
    player.Frame();
    // Half a second at 30 frames a second is 15 frames, taken round the 31 frames of the loop:
    // with b at 20, a shows 35 - 31 = 4.
    EXPECT_EQ(a.Step(), (b.Step() + 15) % 31);
}

TEST_F(Skinning, RootMotionMovesTheUnitWhileTheMeshStaysOnIt) {
    OssivarPlayerMono* unit = Unit();
    unit->player->SetRootMotionEnabled(true);
    unit->player->Play("walk");
    unit->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 90, 0));  // forward is +x
    // A little over one second at the fixture's 30 frames a second, hence about one unit of
    // travel.
    Frames(31);
    const Engine::Vector3 at = unit->GetTransform()->Position();
    EXPECT_NEAR(at.x, 1, 0.1) << "one unit a second along the unit's forward axis";
    EXPECT_NEAR(at.z, 0, 1e-4);
    EXPECT_EQ(unit->player->CurrentMaterialState(), OssivarPlayerResources::MaterialState::RootOn_BlendOff);
    // Drawn where the unit's transform is: if the root's movement stayed in the pose as well, the
    // body would appear ahead of this point.
    EXPECT_TRUE(Near(At(at.x, -2), kRed)) << "the root's own movement is taken out of the pose";
    EXPECT_TRUE(Near(At(at.x, 0.5f), kGreen));
}

TEST_F(Skinning, AnExposedBoneKeepsItsJointPosed) {
    OssivarPlayerMono* unit = Unit();
    const auto joints = unit->player->Joints();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0]->GetSceneObject()->Name(), "Arm");
    unit->player->Play("attack");
    // Long enough for the attack to reach its last frame and hold it.
    Frames(22);
    const Engine::Vector3 local = joints[0]->GetTransform()->LocalPosition();
    // Local to the unit and so without its scale of 2: the joint lies 1 above the feet, which is y
    // = -1 in the world.
    EXPECT_NEAR(local.y, 1, 1e-3);
    // The arm's x axis pointing along -y is a quarter turn clockwise about z, the same swing that
    // the pixel test sees.
    const Engine::Vector3 right = joints[0]->GetTransform()->LocalRotation() * Engine::Vector3::right;
    EXPECT_NEAR(right.y, -1, 1e-3) << "the arm's x axis turned down with the swing";
}

TEST_F(Skinning, UnitsOfOneAnimationShareTheirResourcesAndDrawInstanced) {
    auto& manager = OssivarPlayerMono::playerManager();
    std::vector<OssivarPlayerMono*> units;
    for (int i = 0; i < 10; ++i)
        units.push_back(Unit(static_cast<float>(i % 5) - 2));
    Frames(2);
    // Draw calls for ten units, taken as the base. If units were drawn one by one, the next 190
    // would add 190 or more.
    const int32_t few = Engine::Graphics::drawCalls();
    for (int i = 0; i < 190; ++i)
        units.push_back(Unit(static_cast<float>(i % 5) - 2));
    Frames(2);
    ASSERT_EQ(manager.items.size(), 1u);
    EXPECT_EQ(manager.items[0]->players.size(), 200u);
    EXPECT_LE(Engine::Graphics::drawCalls(), few + 2) << "190 more units add at most the draws of two instanced runs";

    manager.Register(units[0]->anim, units[0]->mesh, units[0]->mtrl, nullptr, units[0]->textureRawData, units[0]);
    EXPECT_EQ(manager.items[0]->players.size(), 200u) << "a unit registered twice counts once";
    // Keeps the texture object reachable after its item is gone, so that its destruction can be
    // checked.
    const auto texture = manager.items[0]->texture;
    for (size_t i = 1; i < units.size(); ++i)
        Engine::DestroyImmediate(units[i]->GetSceneObject());
    // One unit is left, and it alone keeps the shared item alive; destroying it removes the item
    // and the texture with it.
    ASSERT_EQ(manager.items.size(), 1u);
    Engine::DestroyImmediate(units[0]->GetSceneObject());
    EXPECT_TRUE(manager.items.empty());
    EXPECT_TRUE(texture->IsDestroyed());
}

/// The soldier's baked animation with one change.
std::vector<Bake::BakedFile> Broken(const std::function<void(Engine::Json&)>& change) {
    auto files = Bake::BakeSoldier("soldier", "broken-guid");
    for (auto& f : files) {
        // Only the animation is altered; the other baked files go into the bundle as they are.
        if (f.type == "ossivaranim") {
            Engine::Json anim = Engine::Json::Parse(f.bytes);
            change(anim);
            f.bytes = anim.Dump();
        }
    }
    return files;
}

TEST_F(Skinning, BakedDataThatFallsShortOfItsClipsIsRefusedAtRegistration) {
    struct Case {
        const char* name;
        std::function<void(Engine::Json&)> change;
        const char* logged;
    };
    // Each case breaks one rule that registration checks. Clip 1 is attack, which loses its last
    // frame, and clip 3 is pose, whose single frame names a bone index of 9 where there are two
    // bones, or is moved beyond the end of the texture. The last case points the root at a bone
    // that does not exist.
    const std::vector<Case> cases = {
        {"frames", [](Engine::Json& a) { a.At("clips").Items()[1].At("frames").Items().pop_back(); },
         "has 15 frames of the 16"},
        {"bone",
         [](Engine::Json& a) {
             a.At("clips").Items()[3].At("frames").Items()[0].At("smallMatricesIndex").Items()[1] = Engine::Json(9);
         },
         "names bone 9 of 2"},
        {"texture", [](Engine::Json& a) { a.At("clips").Items()[3].Set("pixelSegmentation", Engine::Json(510)); },
         "past the bone texture"},
        {"root", [](Engine::Json& a) { a.Set("rootBoneIndex", Engine::Json(5)); }, "root bone 5"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Hides the fixture's log, so a message is looked for among the errors of its own case and
        // not those of an earlier one.
        Engine::Testing::ErrorLog log;
        auto broken = Load(Broken(cases[i].change), "broken" + std::to_string(i));
        OssivarPlayerMono* unit = Unit(0, broken);
        // The unit is created all the same, but without a player.
        EXPECT_FALSE(unit->player);
        EXPECT_TRUE(log.Has({"refused", cases[i].logged})) << (log.errors.empty() ? "" : log.errors[0]);
        // A unit that was refused must also get through a frame without its player.
        Frames(1);
        // The unit goes before its bundle, since Unload(true) destroys the assets the unit still
        // refers to.
        Engine::DestroyImmediate(unit->GetSceneObject());
        broken->Unload(true);
    }
    EXPECT_TRUE(OssivarPlayerMono::playerManager().items.empty());
}

/// The soldier's unit template with more components and children.
std::vector<Bake::BakedFile> WithUnit(const std::string& components, const std::string& children) {
    auto files = Bake::BakeSoldier("soldier", "extended-guid");
    for (auto& f : files) {
        if (f.type != "template") continue;
        Engine::Json unit = Engine::Json::Parse(f.bytes);
        Engine::Json added = Engine::Json::Parse(components);
        for (Engine::Json& c : added.Items())
            unit.At("components").Push(std::move(c));
        // Replaces the children as a whole, while the components above are added to those already
        // there.
        unit.Set("children", Engine::Json::Parse(children));
        f.bytes = unit.Dump();
    }
    return files;
}

TEST_F(Skinning, ContentSetsFollowUpsSpeedsAndJointsOfAUnit) {
    auto extended = Load(
        WithUnit(
            R"([{"type": "Korvane.FakeAniStateMachineData", "settings": {
                "transitions": [{"from": "attack", "to": "idle"}], "hasSpeedMultiplierAniList": ["walk"]}}])",
            R"([{"name": "hand", "components": [{"type": "Korvane.OssivarPlayerJoint", "settings": {"boneIndex": 5, "boneGUID": "Arm-guid"}}],
             "children": [{"name": "sword"}]},
            {"name": "stale", "components": [{"type": "Korvane.OssivarPlayerJoint", "settings": {"boneGUID": "gone"}}],
             "children": [{"name": "shield"}]}])"),
        "extended");
    OssivarPlayerMono* unit = Unit(0, extended);
    ASSERT_TRUE(unit->player);
    // The follow-up and the speed mark come from the unit's own component in the template and are
    // applied when the player is created.
    EXPECT_EQ(unit->player->GetNextAni("attack"), "idle");
    EXPECT_TRUE(unit->player->GetClip("walk")->hasSpeedMultiplier);
    EXPECT_FALSE(unit->player->GetClip("attack")->hasSpeedMultiplier);

    const auto joints = unit->player->Joints();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0]->GetSceneObject()->Name(), "hand") << "the joint of the bone's guid is kept";
    // The template says bone 5, which the soldier does not have. The guid decides, and the index
    // is corrected to the arm's, 1.
    EXPECT_EQ(joints[0]->BoneIndex(), 1);
    Engine::Transform* root = unit->GetTransform();
    EXPECT_FALSE(root->Find("stale")) << "a joint of no exposed bone goes";
    ASSERT_TRUE(root->Find("shield"));
    EXPECT_EQ(root->Find("shield")->Parent(), root) << "what hung on it moves to the unit";
    EXPECT_TRUE(root->Find("hand/sword"));
}

TEST_F(Skinning, CompactFramesExpandToOneMatrixABone) {
    OssivarAnimation anim;
    anim.bones.resize(10);
    auto clip = std::make_shared<OssivarClip>();
    OssivarFrame frame;
    frame.smallMatrices = {Engine::Matrix4x4::Translate({3, 0, 0}), Engine::Matrix4x4::Translate({7, 0, 0})};
    // The two lists run side by side: matrix i belongs to the bone named at place i, so the first
    // goes to bone 3 and the second to bone 7.
    frame.smallMatricesIndex = {3, 7};
    clip->frames.push_back(frame);
    anim.clips.push_back(clip);
    anim.ExpandCompactFrames();
    const auto& m = clip->frames[0].matrices;
    ASSERT_EQ(m.size(), 10u);
    EXPECT_EQ(m[3].GetPosition().x, 3);
    EXPECT_EQ(m[7].GetPosition().x, 7);
    // The zero matrix and not the identity, so a bone left out does not pass for one at rest.
    EXPECT_EQ(m[0].m00, 0) << "bones without an entry keep the zero matrix";

    OssivarClip second;
    second.length = 1;
    second.fps = 30;
    EXPECT_EQ(OssivarUtil::FrameIndexToNormalizedTime(&second, 0), 0);
    // The last index is length x fps - 1 = 29. It maps to 1, and anything beyond, such as 40, is
    // held there.
    EXPECT_EQ(OssivarUtil::FrameIndexToNormalizedTime(&second, 29), 1);
    EXPECT_EQ(OssivarUtil::FrameIndexToNormalizedTime(&second, 40), 1);
    // 0.5 x 29 = 14.5, and the fraction is cut off.
    EXPECT_EQ(OssivarUtil::NormalizeTimeToFrameIndex(&second, 0.5f), 14);
    second.length = 0;
    EXPECT_EQ(OssivarUtil::FrameIndexToNormalizedTime(&second, 0), 0) << "a clip of one frame divides by nothing";
}

TEST_F(Skinning, DetailBandsChooseTheMeshes) {
    OssivarPlayerMono* unit = Unit();
    auto& res = *unit->player->Resources();
    auto near = std::make_shared<Engine::Mesh>();
    auto far = std::make_shared<Engine::Mesh>();
    // There are no detail meshes yet, so whatever band is asked for, the full mesh stays.
    res.SetLODMeshByDistanceIndex(5, *unit->player);
    EXPECT_EQ(unit->player->mf->mesh, res.mesh) << "without detail meshes the full one";
    res.anim->lodMeshes = {near, far};
    // Band numbers start at 1 for the first detail mesh, and a number beyond the list takes the
    // last one: with two meshes, band 5 gives far.
    res.SetLODMeshByDistanceIndex(5, *unit->player);
    EXPECT_EQ(unit->player->mf->mesh, far);
    res.SetLODMeshByDistanceIndex(1, *unit->player);
    EXPECT_EQ(unit->player->mf->mesh, near);
    unit->player->SetLODEnabled(false);
    EXPECT_EQ(unit->player->mf->mesh, res.mesh);
    // The list belongs to the loaded animation, so the meshes made here are taken out again.
    res.anim->lodMeshes.clear();
}

TEST_F(Skinning, ACulledUnitKeepsTimeAndShowsItsFrameOnceItIsSeenAgain) {
    OssivarPlayerMono* unit = Unit();
    unit->player->Play("attack");
    Frames(2);
    // The view is about 13 units wide, so from x = 100 nothing of the unit is inside it.
    camera->GetTransform()->SetPosition(Engine::Vector3(100, 0, -10));  // the unit leaves the view
    Frames(30);
    EXPECT_FALSE(unit->player->Visible());
    EXPECT_EQ(unit->player->lastPlayingFrameIndex, 15) << "its clock ran on";
    // The clip has ended and its frame index no longer changes. A player that wrote the frame only
    // on a change would now show the arm as it was before the camera left.
    camera->GetTransform()->SetPosition(Engine::Vector3(0, 0, -10));
    Frames(2);
    EXPECT_TRUE(Near(At(1.2f, -1), kGreen)) << "the held last frame is written once the unit is seen";
}

TEST_F(Skinning, ScriptsDriveTheUnitThroughItsPlayer) {
    OssivarPlayerMono* unit = Unit();
    unit->GetSceneObject()->SetName("hero");
    auto lua = Engine::Script::LuaEnv::Create();
    // CrossFade is given an index here: 0 is idle, the first of the names. The length comes back
    // as "1.0" because it reaches Lua as a float.
    const auto results = lua->DoString(R"(
        local mono = Engine.SceneObject.Find("hero"):GetComponent(Korvane.OssivarPlayerMono)
        local p = mono.Player
        local names = table.concat(p:GetAnimationNames(), ",")
        p:Play("attack")
        local playing = p.PlayingClipName
        p:CrossFade(0, 0.2)
        local fading = p.PlayingClipName
        p.NormalizedTime = 0.5
        return names .. "|" .. playing .. "|" .. fading .. "|" .. p:GetClip("walk").length
    )");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].AsString(), "idle,attack,walk,pose|attack|idle|1.0");
    lua->Dispose();
}

// Does without the fixture, whose player would make the engine count as playing, and therefore
// sets up types, window and bundle by hand.
TEST(SkinningPreview, AUnitOutsidePlayKeepsResourcesOfItsOwnAndIsAlwaysAnimated) {
    Engine::Testing::DeclarePresentationTypes();
    Korvane::Testing::TempFolder folder;
    Engine::Window::Open(Engine::WindowOptions{64, 48, true});  // the skinning shader compiles in it
    Engine::BundleWriter writer;
    for (const auto& f : Bake::BakeSoldier())
        writer.Add(f.name, f.type, Engine::ToBytes(f.bytes));
    Engine::Testing::WriteFile(folder / "baked", writer.Finish());
    const auto bundle = Engine::AssetBundle::LoadFromFile(folder / "baked");
    ASSERT_TRUE(bundle);
    {
        // The block ends the world, and the two units with it, before the bundle is unloaded and
        // the window closed.
        Engine::World world;  // a world without a player: the engine does not play
        const auto unit = bundle->LoadAsset<Engine::ObjectTemplate>("soldier_unit");
        OssivarPlayerMono* first = Engine::Instantiate(*unit)->GetComponent<OssivarPlayerMono>();
        OssivarPlayerMono* second = Engine::Instantiate(*unit)->GetComponent<OssivarPlayerMono>();
        ASSERT_TRUE(first->player && second->player);
        // During play, units of one animation share these. Here each builds its own, so one
        // preview can go without affecting the other.
        EXPECT_NE(first->player->Resources(), second->player->Resources());
        EXPECT_TRUE(OssivarPlayerMono::playerManager().items.empty()) << "previews stay out of the shared book";
        EXPECT_FALSE(first->player->LODEnabled());
        EXPECT_EQ(first->player->CullingMode(), OssivarCullingMode::AlwaysAnimate);
        EXPECT_TRUE(first->player->Visible());
        // No clip was asked for, so idle is what a unit begins with.
        EXPECT_EQ(first->player->PlayingClipName(), "idle");
    }
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    Engine::Window::Close();
}

}  // namespace
}  // namespace Korvane::Testing
