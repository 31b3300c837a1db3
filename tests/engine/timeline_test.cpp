/*
 * Drives playable directors over timelines built from JSON and checks what the clips, bound
 * objects and graph handles report. A clip kind registered here creates behaviours that append
 * their callbacks to one global list, which the fixture clears before each of its tests. Time
 * either advances with player frames or is set by hand, and then Evaluate applies it. Two tests
 * load the timeline and its scene template from a bundle, so that bindings are resolved from
 * references, and the last one feeds bad documents to the asset loader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_loaders.h"
#include "engine/assets/object_template.h"
#include "engine/bundle_files.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_loader.h"
#include "script/class_builder.h"
#include "support/declare_types.h"

namespace Engine {
namespace {

// Shared by all recorders and kept in call order, so a test can compare how the moments of several
// clips interleave.
std::vector<std::string> gMoments;

/// Records its moments; when it starts playing it may pause, stop or seek its own director.
class Recorder : public PlayableBehaviour {
public:
    std::string name, action;
    double seekTo = 0;

    void OnGraphStart(Playable&) override { gMoments.push_back("start " + name); }
    void OnBehaviourPlay(Playable& p) override {
        gMoments.push_back("play " + name);
        // These calls re-enter the director while it is still evaluating a frame, which is the
        // situation the pause and seek tests need.
        if (action == "pause") p.director()->Pause();
        if (action == "stop") p.director()->Stop();
        if (action == "seek") p.director()->SetTime(seekTo);
    }
    void OnBehaviourPause(Playable&) override { gMoments.push_back("pause " + name); }
    // The time is local to the clip and to_string writes six decimals: a clip starting at 0.5 and
    // evaluated at 0.75 records 0.250000.
    void PrepareFrame(Playable& p) override { gMoments.push_back("frame " + name + " " + std::to_string(p.GetTime())); }
    void OnPlayableDestroy(Playable&) override { gMoments.push_back("destroy " + name); }
};

// Each call to CreatePlayable builds a new Recorder and copies the settings into it, so the asset
// itself holds no playing state.
class RecordClip : public PlayableAsset {
public:
    std::string action;
    double seekTo = 0;
    std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector&) override {
        auto r = std::make_shared<Recorder>();
        r->name = Name();
        r->action = action;
        r->seekTo = seekTo;
        return r;
    }
};

/// Receives signals.
struct Cue : Component {
    std::vector<std::string> heard;
    // Signal tracks name this method as text in their JSON, so the name registered in DeclareKinds
    // must match the one in the documents.
    void OnCue(const std::string& what) { heard.push_back(what); }
};

// The static initialiser runs the registration once per process, however many tests call this. It
// has to happen before a document that uses the Record kind is read.
void DeclareKinds() {
    static const bool declared = [] {
        Testing::DeclareEngineTypes();
        Script::Types::Global().Class<Cue, Component>("Engine.Testing.Cue").Method("OnCue", &Cue::OnCue);
        TimelineKinds::RegisterClip("Record", [](const Json& c, const AssetLoadContext&) {
            auto clip = std::make_shared<RecordClip>();
            clip->SetName(c["name"].AsString());
            clip->action = c["action"].AsString();
            clip->seekTo = c["seekTo"].AsDouble();
            return clip;
        });
        return true;
    }();
    (void)declared;
}

// Parses the text directly, without a bundle. The context supplies the asset name that a real load
// would bring along.
std::shared_ptr<TimelineAsset> Timeline(const std::string& text) {
    DeclareKinds();
    return ReadTimeline(text, AssetLoadContext{"cut", "timeline", "test"});
}

class Timelines : public ::testing::Test {
protected:
    Timelines() {
        DeclareKinds();
        gMoments.clear();
    }
    // Adds a director to the stage that waits for an explicit Play. In the default manual mode its
    // time stands still until the test calls SetTime.
    PlayableDirector* Director(const std::string& text, DirectorUpdateMode mode = DirectorUpdateMode::Manual) {
        auto* director = stage->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->timeUpdateMode = mode;
        director->playableAsset = Timeline(text);
        return director;
    }
    // The first frame after Play evaluates at 0, so n frames reach (n - 1) / 60 s: 31 frames reach
    // 0.5 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Frame();
    }
    // Declared before stage because members are initialised in that order, so the player exists
    // when the stage object is created.
    Player player{PlayerOptions{true}};  // 60 frames a second
    SceneObject* stage = SceneObject::Create("stage");
};

// A covers 0 to 1 s and B covers 0.5 to 1.5 s, so both play during the half second between.
constexpr const char* kTwoClips = R"({"tracks": [{"name": "T", "clips": [
    {"kind": "Record", "name": "A", "start": 0, "duration": 1},
    {"kind": "Record", "name": "B", "start": 0.5, "duration": 1}]}]})";

TEST_F(Timelines, ManualTimeFiresEachClipsMomentsInOrder) {
    PlayableDirector* d = Director(kTwoClips);
    d->Play();
    for (double t : {0.0, 0.75, 1.25}) {
        d->SetTime(t);
        d->Evaluate();
    }
    d->Stop();
    // At 0.75 B is entered before either clip gets its frame, and its own time is 0.75 - 0.5 =
    // 0.25. At 1.25 A has ended, so it pauses before B's frame. Stop then pauses B, which was
    // still playing, and destroys both.
    const std::vector<std::string> expected = {
        "start A",          "start B", "play A",           "frame A 0.000000", "play B",    "frame A 0.750000",
        "frame B 0.250000", "pause A", "frame B 0.750000", "pause B",          "destroy A", "destroy B"};
    EXPECT_EQ(gMoments, expected);
    Frames(3);  // manual time does not move by itself
    // The last time set was 1.25, so this also shows that stopping rewinds to 0.
    EXPECT_EQ(d->time(), 0);
}

TEST_F(Timelines, ABehaviourThatPausesItsDirectorEndsTheFrameAndPlaysOnWhenResumed) {
    PlayableDirector* d = Director(R"({"tracks": [{"name": "T", "clips": [
        {"kind": "Record", "name": "Stop", "start": 0.5, "duration": 0.5, "action": "pause"},
        {"kind": "Record", "name": "Late", "start": 0.5, "duration": 1}]}]})",
                                   DirectorUpdateMode::GameTime);
    d->Play();
    // Without the pause this would reach 39 / 60 = 0.65 s, so the frames after the pause point
    // would show up as extra moments.
    Frames(40);
    // The pause point pauses itself at once, and the clip beside it never starts in that frame.
    EXPECT_EQ(gMoments, (std::vector<std::string>{"start Stop", "start Late", "play Stop", "pause Stop"}));
    EXPECT_EQ(d->state(), PlayState::Paused);
    // Pausing keeps the graph, so the resume below carries on with the same behaviours and records
    // no new start.
    EXPECT_TRUE(d->playableGraph().IsValid());
    const double at = d->time();
    EXPECT_GE(at, 0.5);
    Frames(5);
    EXPECT_EQ(d->time(), at);
    gMoments.clear();
    d->SetTime(1.0);  // past the pause point
    d->Resume();
    Frames(1);
    // The clip named Stop ends at 1.0 and is not entered again, while Late is 1.0 - 0.5 = 0.5 s
    // in. The exact 0.5 shows that the first frame after a resume evaluates the time that was set,
    // without adding a step.
    EXPECT_EQ(gMoments, (std::vector<std::string>{"play Late", "frame Late 0.500000"}));
}

TEST_F(Timelines, ABehaviourThatSeeksItsDirectorIsEvaluatedAgainWhereItWent) {
    PlayableDirector* d = Director(R"({"tracks": [{"name": "T", "clips": [
        {"kind": "Record", "name": "Mark", "start": 0, "duration": 0.25},
        {"kind": "Record", "name": "Back", "start": 0.5, "duration": 0.25, "action": "seek", "seekTo": 0.1}]}]})",
                                   DirectorUpdateMode::GameTime);
    d->Play();
    Frames(32);  // reaches 0.5 s after 31 frames: the first one evaluates at 0
    // The jump back ends the frame; the next evaluates at 0.1 exactly, leaving Back and entering Mark.
    std::erase_if(gMoments, [](const std::string& m) { return m.starts_with("frame"); });
    // With the frame moments dropped, the entries and exits remain: Mark is left at 0.25 s, then
    // Back is entered at 0.5 s and seeks to 0.1 s, which lies inside Mark.
    EXPECT_EQ(gMoments, (std::vector<std::string>{"start Mark", "start Back", "play Mark", "pause Mark", "play Back",
                                                  "pause Back", "play Mark"}));
    // One added step of 1/60 s would already miss this tolerance.
    EXPECT_NEAR(d->time(), 0.1, 1e-9);
}

TEST_F(Timelines, GraphsHoldLoopOrStopAtTheEnd) {
    const char* oneSecond = R"({"duration": 1, "tracks": [{"name": "Cues", "type": "Signal",
        "signals": [{"time": 0.5, "method": "OnCue", "parameter": "half"}]}]})";
    struct Case {
        DirectorWrapMode mode;
        bool validAfter, doneAfter;
        size_t cues;  // heard in 2.65 s
    };
    // 160 frames reach 159 / 60 = 2.65 s. Looping over one second passes the signal at 0.5, 1.5
    // and 2.5 s, hence 3 cues, while the other modes pass it once. With None the graph is gone
    // after the end, and an invalid graph reports that it is not done.
    for (const Case c : {Case{DirectorWrapMode::Hold, true, true, 1}, Case{DirectorWrapMode::Loop, true, false, 3},
                         Case{DirectorWrapMode::None, false, false, 1}}) {
        PlayableDirector* d = Director(oneSecond, DirectorUpdateMode::GameTime);
        auto* cue = stage->AddComponent<Cue>();
        d->extrapolationMode = c.mode;
        // Bindings are keyed by the track object, so this round's own track is paired with its cue
        // before playing starts.
        d->SetGenericBinding(d->timeline()->tracks[0].get(), cue);
        d->Play();
        // The test keeps its own handle, so it can still ask about the graph after the director
        // has given it up.
        const PlayableGraph graph = d->playableGraph();
        EXPECT_TRUE(graph.IsPlaying());
        Frames(160);
        EXPECT_EQ(graph.IsValid(), c.validAfter) << EnumName(c.mode);
        EXPECT_EQ(graph.IsDone(), c.doneAfter) << EnumName(c.mode);
        EXPECT_EQ(cue->heard.size(), c.cues) << EnumName(c.mode);
        d->Stop();
        EXPECT_FALSE(graph.IsValid());
        // Both are removed at once, so the next round starts with one director and a cue that has
        // heard nothing.
        DestroyImmediate(d);
        DestroyImmediate(cue);
    }
}

TEST_F(Timelines, ADirectorFromABundleShowsPosesAndSignalsItsBoundObjects) {
    Korvane::Testing::TempFolder folder;
    const std::string path = folder / "cut";
    // In the template, binding names and objects pair up by position: Door goes to door, while
    // Hero and Cues both go to hero.
    Testing::WriteFile(
        path, Testing::MakeBundle(
                  {{"rise", "animclip",
                    R"({"curves": [{"property": "PositionY", "interpolation": "linear", "keys": [[0, 0], [1, 2]]}]})"},
                   {"intro", "timeline", R"({"tracks": [
            {"name": "Door", "type": "Activation", "clips": [{"start": 1, "duration": 1}]},
            {"name": "Hero", "type": "Animation", "clips": [{"start": 0.5, "duration": 2, "clip": "rise"}]},
            {"name": "Cues", "type": "Signal", "signals": [{"time": 1.5, "method": "OnCue", "parameter": "boom"}]}]})"},
                   {"scene", "template", R"({"name": "cut", "components": [
            {"type": "Engine.PlayableDirector", "settings": {"playableAsset": {"asset": "intro", "type": "timeline"},
             "timeUpdateMode": 2, "bindingNames": ["Door", "Hero", "Cues"],
             "bindingObjects": [{"ref": "door"}, {"ref": "hero"}, {"ref": "hero"}]}}],
            "children": [{"name": "door", "id": "door"},
                         {"name": "hero", "id": "hero", "components": [{"type": "Engine.Animator"},
                                                                       {"type": "Engine.Testing.Cue"}]}]})"}}));
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    SceneObject* cut = Instantiate(*bundle->LoadAsset<ObjectTemplate>("scene"));
    auto* d = cut->GetComponent<PlayableDirector>();
    ASSERT_TRUE(d && d->timeline());
    SceneObject* door = SceneObject::Find("cut/door");
    auto* hero = cut->GetComponentInChildren<Animator>();
    ASSERT_TRUE(door && hero);
    EXPECT_EQ(d->state(), PlayState::Playing);  // plays on awake
    // The template refers to the hero object, yet the binding of the animation track comes back as
    // the Animator component on it.
    EXPECT_EQ(d->GetGenericBinding(d->timeline()->tracks[1].get()), hero);
    struct Step {
        double time;
        bool doorShown;
        float heroY;
        size_t cues;
    };
    // The door's clip covers 1 to 2 s. The hero's clip starts at 0.5 and rises 2 units in its
    // first second, so at 1.0 it is 0.5 s in and y is 1. Past the last key, and after the clip
    // ends at 2.5, y stays at 2. The signal fires when exactly 1.5 is evaluated and is not
    // repeated at 3.0.
    for (const Step s :
         {Step{0.25, false, 0, 0}, Step{1.0, true, 1, 0}, Step{1.5, true, 2, 1}, Step{3.0, false, 2, 1}}) {
        d->SetTime(s.time);
        d->Evaluate();
        EXPECT_EQ(door->ActiveSelf(), s.doorShown) << s.time;
        EXPECT_FLOAT_EQ(hero->GetTransform()->LocalPosition().y, s.heroY) << s.time;
        EXPECT_EQ(hero->GetSceneObject()->GetComponent<Cue>()->heard.size(), s.cues) << s.time;
    }
    d->SetTime(1.2);
    d->Evaluate();
    d->Stop();  // the activation track puts the door back as it was
    EXPECT_TRUE(door->ActiveSelf());
}

TEST_F(Timelines, OverlappingAnimationClipsBlendByTheirWeights) {
    // "stay" holds the hero at x 0, y 2, facing 0; "away" at x 10 facing 90, over a second of
    // overlap; after a gap "far" (x 20) blends in over half a second from away's held end. What the
    // clip blending in does not drive blends towards the pose the hero started from (y 0, facing 0).
    Korvane::Testing::TempFolder folder;
    const std::string path = folder / "blend";
    Testing::WriteFile(
        path, Testing::MakeBundle({{"stay", "animclip", R"({"curves": [
            {"property": "PositionX", "keys": [[0, 0]]}, {"property": "PositionY", "keys": [[0, 2]]},
            {"property": "RotationY", "keys": [[0, 0]]}]})"},
                                   {"away", "animclip", R"({"curves": [
            {"property": "PositionX", "keys": [[0, 10]]}, {"property": "RotationY", "keys": [[0, 90]]}]})"},
                                   {"far", "animclip", R"({"curves": [{"property": "PositionX", "keys": [[0, 20]]}]})"},
                                   {"walk", "timeline", R"({"tracks": [{"name": "Hero", "type": "Animation", "clips": [
            {"start": 4, "duration": 1, "clip": "far", "blendIn": 0.5},
            {"start": 0, "duration": 2, "clip": "stay"},
            {"start": 1, "duration": 2, "clip": "away"}]}]})"},
                                   {"scene", "template", R"({"name": "cut", "components": [
            {"type": "Engine.PlayableDirector", "settings": {"playableAsset": {"asset": "walk", "type": "timeline"},
             "timeUpdateMode": 2, "playOnAwake": false, "bindingNames": ["Hero"], "bindingObjects": [{"ref": "hero"}]}}],
            "children": [{"name": "hero", "id": "hero"}]})"}}));
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    SceneObject* cut = Instantiate(*bundle->LoadAsset<ObjectTemplate>("scene"));
    auto* d = cut->GetComponent<PlayableDirector>();
    Transform* hero = SceneObject::Find("cut/hero")->GetTransform();
    // The document lists far first, but the loaded clips are ordered by start time: stay, away,
    // far.
    const std::vector<TimelineClip>& clips = d->timeline()->tracks[0]->clips;
    EXPECT_DOUBLE_EQ(clips[1].blendInDuration, 1);    // the overlap
    EXPECT_DOUBLE_EQ(clips[2].blendInDuration, 0.5);  // its own

    struct Step {
        double time;
        float x, y, facing;
    };
    d->Play();
    // At 1.25 away has weight 0.25, so x is 10 * 0.25 = 2.5 and y is 2 * 0.75 = 1.5. Facing comes
    // from the normalised mix of both quaternions, 2 * atan(0.1768 / 0.9268) = 21.598 degrees, not
    // 22.5. The repeated 1.5 shows that a blend does not feed on its own result. At 4.25 far has
    // weight 0.25 / 0.5 = 0.5, so x is halfway from 10 to 20. The last step jumps back into the
    // first clip.
    for (const Step s : {Step{0.5, 0, 2, 0}, Step{1.25, 2.5, 1.5, 21.598f}, Step{1.5, 5, 1, 45}, Step{1.5, 5, 1, 45},
                         Step{2.5, 10, 0, 90}, Step{3.5, 10, 0, 90}, Step{4.25, 15, 0, 45}, Step{5.5, 20, 0, 0},
                         Step{0.25, 0, 2, 0}}) {
        d->SetTime(s.time);
        d->Evaluate();
        EXPECT_NEAR(hero->LocalPosition().x, s.x, 1e-4) << s.time;
        EXPECT_NEAR(hero->LocalPosition().y, s.y, 1e-4) << s.time;
        EXPECT_NEAR(hero->LocalRotation().eulerAngles().y, s.facing, 1e-2) << s.time;  // rotations mix as quaternions
    }
}

TEST(TimelineSources, BadDocumentsLogAnErrorNamingTheAssetAndLoadNone) {
    // This test has no fixture to register the kinds for it.
    DeclareKinds();
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each fault is text expected in the logged error beside the asset name. An error inside a
    // clip also gives the track's index and name and the clip's index. The truncated document's
    // row just repeats the asset name, which leaves the JSON parser's wording open.
    const Case cases[] = {
        {"[1, 2]", "a timeline is a JSON object"},
        {R"({"tracks": [{"name": "X", "type": "Sparkle"}]})", "unknown track type 'Sparkle'"},
        {R"({"tracks": [{"name": "P", "clips": [{"start": 1}]}]})", "track 0 (P): clip 0: needs a \"kind\""},
        {R"({"tracks": [{"name": "A", "type": "Animation", "clips": [{"clip": "gone"}]}]})",
         "no animation clip 'gone'"},
        {R"({"tracks": [{"name": "A", "type": "Activation", "clips": [{"start": -1}]}]})", "start must be"},
        {R"({"tracks": [{"name": "S", "type": "Signal", "signals": [{"time": 1}]}]})", "needs a \"method\""},
        {R"({"tracks": [)", "cut"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so an error from an earlier document cannot satisfy a later
        // check.
        Testing::ErrorLog log;
        // This goes through the general asset loader, which answers a bad document with an empty
        // result and a logged error.
        const auto loaded = AssetLoaders::Load(AsBytes(c.text), AssetLoadContext{"cut", "timeline", "test"});
        EXPECT_FALSE(loaded) << c.text;
        EXPECT_TRUE(log.Has({"cut", c.fault})) << c.text << (log.errors.empty() ? "" : " -> " + log.errors[0]);
    }
}

}  // namespace
}  // namespace Engine
