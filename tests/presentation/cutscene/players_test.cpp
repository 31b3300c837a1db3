/*
 * Checks the components that play a timeline's clips, or a list of videos, by themselves, without
 * a director. The track players take their clips from the second track of an asset and their cycle
 * length from the third, then show an object or cross-fade an animator as their clock runs; the
 * playlist controller drives a video player, an image and a button label. Components are set up on
 * inactive objects and then woken, since they read their fields at that moment. Time passes in
 * frames of 1/60 s, and the expected states follow from frame counts.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/texture.h"
#include "engine/timeline/video_clip.h"
#include "engine/timeline/video_player.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/text.h"
#include "presentation/cutscene/cutscene_fixture.h"
#include "presentation/cutscene/kv_track.h"
#include "presentation/cutscene/video_player_controller.h"

namespace Korvane::Testing {
namespace {

/// Track 1 is played; track 2 ends where the cycle does.
std::shared_ptr<Engine::TimelineAsset> Tracks(const std::string& played, double cycle) {
    // The track order counts here: index 0 is filler, index 1 holds the clips under test and index
    // 2 a single clip as long as the cycle.
    return Engine::ReadTimeline(
        R"({"tracks": [{"name": "unused"}, {"name": "played", "type": "Activation", "clips": )" + played +
            R"(}, {"name": "time", "type": "Activation", "clips": [{"duration": )" + std::to_string(cycle) + "}]}]}",
        Engine::AssetLoadContext{"tracks", "timeline", "test"});
}

/// A component added to an inactive object, set up, then woken as a scene would.
template <class T, class F>
T* Woken(const std::string& name, F setUp) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name);
    // While the object is inactive the component does not wake, so setUp can fill in the asset and
    // targets first. Added to an active object, it would wake with these fields still empty.
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    setUp(*component);
    object->SetActive(true);
    return component;
}

TEST_F(Cutscenes, AnActivationPlayerShowsItsObjectDuringTheActiveClipsOfEveryCycle) {
    Engine::SceneObject* flag = Engine::SceneObject::Create("flag");
    auto* player = Woken<KV_ActivationTrack>("flagger", [&](KV_ActivationTrack& p) {
        p.asset = Tracks(
            R"([{"start": 1, "duration": 1, "name": "Active"}, {"start": 3, "duration": 1, "name": "Active"}])", 5);
        p.activeObject = flag;
    });
    int shows = 0;
    bool was = false;
    for (int frame = 0; frame < 630; ++frame) {
        Frames(1);
        // The expectation follows the player's own clock, not the frame count: a cycle runs
        // slightly over 5 s, so the two drift apart. Clips are closed at the start and open at the
        // end: shown at 1, hidden again at 2.
        const float c = player->timers[0];
        const bool expected = (c >= 1 && c < 2) || (c >= 3 && c < 4);
        ASSERT_EQ(flag->ActiveSelf(), expected) << "clock " << c << " at frame " << frame;
        // Counts the changes from hidden to shown, not the frames shown. Two clips in two cycles
        // make 4; the third cycle starts just after 10 s and would show the object again near 11
        // s, after the loop has ended.
        shows += flag->ActiveSelf() && !was;
        was = flag->ActiveSelf();
    }
    EXPECT_EQ(shows, 4);  // two cycles of a little over 5 s in 10.5 s
    player->SetEnabled(false);
    player->SetEnabled(true);
    EXPECT_EQ(player->clips.size(), 2u);  // enabled again, the list is rebuilt, not doubled

    Engine::SceneObject* banner = Engine::SceneObject::Create("banner");
    // With no clips the player hides its object and switches itself off on waking; no frame runs
    // before the checks.
    auto* idle = Woken<KV_ActivationTrack>("idle", [&](KV_ActivationTrack& p) {
        p.asset = Tracks("[]", 5);
        p.activeObject = banner;
    });
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_FALSE(idle->Enabled());
}

TEST_F(Cutscenes, AnAnimationPlayerCrossFadesToTheStateEachClipNames) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimatorControllerLayer layer;
    for (const char* name : {"A", "B", "X", "Y", "Z"}) {
        layer.states.push_back(Engine::AnimatorState{});
        layer.states.back().name = name;
    }
    controller->layers.push_back(layer);
    const auto animatorOn = [&](const std::string& name) {
        auto* a = Engine::SceneObject::Create(name)->AddComponent<Engine::Animator>();
        a->SetRuntimeAnimatorController(controller);
        return a;
    };
    Engine::Animator* hero = animatorOn("hero");
    Woken<KV_AnimationTrack>("walker", [&](KV_AnimationTrack& p) {
        p.asset = Tracks(
            R"([{"start": 0, "duration": 2, "name": "A"}, {"start": 2, "duration": 2, "name": "B", "blendIn": 0.5}])",
            4);
        p.animator = hero;
    });
    const auto current = [](Engine::Animator* a) { return a->GetCurrentAnimatorStateInfo(0); };
    EXPECT_TRUE(current(hero).IsName("A"));
    // 125 frames are about 2.08 s, so B's blend of 0.5 s is still under way: A is being left and B
    // is the next state.
    Frames(125);  // past 2 s
    EXPECT_TRUE(hero->IsInTransition(0));
    EXPECT_TRUE(hero->GetNextAnimatorStateInfo(0).IsName("B"));
    // 245 frames in all are about 4.08 s. The first clip has no blendIn, so A is reached without a
    // transition.
    Frames(120);  // past 4 s: the cycle starts again at A
    EXPECT_TRUE(current(hero).IsName("A"));
    EXPECT_FALSE(hero->IsInTransition(0));

    Engine::Animator* twin = animatorOn("twin");
    Woken<KV_AnimationTrack>("twins", [&](KV_AnimationTrack& p) {
        // Z runs from 1 to 3 and Y from 1 to 2, both starting as X ends. The check at about 1.08 s
        // falls where the two overlap.
        p.asset = Tracks(R"([{"start": 0, "duration": 1, "name": "X"}, {"start": 1, "duration": 2, "name": "Z"},
                             {"start": 1, "duration": 1, "name": "Y"}])",
                         3);
        p.animator = twin;
    });
    Frames(65);
    EXPECT_TRUE(current(twin).IsName("Z"));  // of two clips starting together, the longer
}

TEST_F(Cutscenes, APlaylistWrapsBothWaysAndShowsThePictureInItsImage) {
    // Two clip objects from one file: the picture is the same, but comparing the pointers tells
    // which entry of the list is playing.
    auto first = Engine::VideoClip::FromFile(KORVANE_TEST_VIDEO);
    auto second = Engine::VideoClip::FromFile(KORVANE_TEST_VIDEO);
    Engine::SceneObject* screen = Engine::SceneObject::Create("screen");
    screen->SetActive(false);
    auto* video = screen->AddComponent<Engine::VideoPlayer>();
    video->SetClip(first);
    auto* picture = screen->AddComponent<Engine::UI::Controls::RawImage>();
    auto* playlist = screen->AddComponent<VideoPlayerController>();
    playlist->videoClips = {first, second};
    auto* label = Engine::SceneObject::Create("label")->AddComponent<Engine::UI::Controls::Text>();
    playlist->text_PlayOrPause = label;
    screen->SetActive(true);
    Frames(2);
    EXPECT_EQ(playlist->rawImage, picture);  // its own, when none is set
    // Must hold before the next comparison, which two missing textures would also satisfy.
    ASSERT_TRUE(video->texture());
    EXPECT_EQ(picture->texture(), video->texture());

    // ctrl is a Lua global because the later calls use it from chunks of their own; video is local
    // to this one.
    Lua(R"(
        ctrl = Engine.SceneObject.Find("screen"):GetComponent(Korvane.VideoPlayerController)
        local video = ctrl.videoPlayer
        assert(video.isPlaying and video.width == 64 and video.texture.height == 48)
        ctrl:OnPlayOrPauseVideo()
    )");
    EXPECT_FALSE(video->isPlaying());
    // The label names what the button will do next: play while paused, and pause while playing.
    EXPECT_EQ(label->text(), "播放");
    struct Step {
        const char* call;
        int32_t index;
    };
    // From index 0 in a list of two: forward to 1, forward past the end to 0, back past the start
    // to 1, back to 0. The first step also starts from a paused video, so changing the clip must
    // set it playing.
    for (const Step s :
         {Step{"OnNextVideo", 1}, Step{"OnNextVideo", 0}, Step{"OnPreVideo", 1}, Step{"OnPreVideo", 0}}) {
        Lua(std::string("ctrl:") + s.call + "()");
        EXPECT_EQ(Lua("return ctrl.currentClipIndex").AsInteger(), s.index) << s.call;
        EXPECT_EQ(video->clip(), s.index == 0 ? first : second) << s.call;
        EXPECT_TRUE(video->isPlaying()) << s.call;
        EXPECT_EQ(label->text(), "暂停") << s.call;
    }
    playlist->videoClips.clear();  // without clips the buttons do nothing
    playlist->OnNextVideo();
    playlist->OnPreVideo();
    EXPECT_EQ(playlist->currentClipIndex, 0);
    EXPECT_EQ(video->clip(), first);
}

TEST_F(Cutscenes, APlaylistPlaysOnToTheNextClipWhenOneEnds) {
    // The test video lasts 0.6 s: 36 frames here.
    auto first = Engine::VideoClip::FromFile(KORVANE_TEST_VIDEO);
    auto second = Engine::VideoClip::FromFile(KORVANE_TEST_VIDEO);
    for (const bool looping : {false, true}) {
        Engine::SceneObject* screen = Engine::SceneObject::Create("screen");
        screen->SetActive(false);
        auto* video = screen->AddComponent<Engine::VideoPlayer>();
        video->SetClip(first);
        video->isLooping = looping;
        // No image and no label are given here, so the playlist has to run without either.
        screen->AddComponent<VideoPlayerController>()->videoClips = {first, second};
        screen->SetActive(true);
        Frames(30);
        EXPECT_EQ(video->clip(), first) << looping;
        // 42 frames in all, past the end of the first clip at 36.
        Frames(12);
        EXPECT_EQ(video->clip(), looping ? first : second) << looping;  // a looping player keeps its clip
        EXPECT_TRUE(video->isPlaying()) << looping;
        // 82 frames in all: the second clip, begun near 36, ended near 72, so the list has wrapped
        // to the first. The looping player is in its third run of the same clip.
        Frames(40);
        EXPECT_EQ(video->clip(), first) << looping;  // the last gives way to the first
        EXPECT_TRUE(video->isPlaying()) << looping;
        // Removes this round's player before the next round creates another object called screen.
        Engine::DestroyImmediate(screen);
    }
}

}  // namespace
}  // namespace Korvane::Testing
