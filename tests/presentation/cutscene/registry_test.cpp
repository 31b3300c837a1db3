/*
 * Plays small cut-scenes written as JSON through a TimelineBehaviour, and checks from Lua and C++
 * which ones it lists as playing and when their end functions run. The fixture hangs four
 * directors under stage/cuts without registering them, so a test calls AddPlayableDirector before
 * it looks one up by name. After that, frames move the directors on, and a finished or stopped one
 * drops out of _playingList.
 */
#include <gtest/gtest.h>

#include "presentation/cutscene/cutscene_fixture.h"
#include "presentation/cutscene/timeline_behaviour.h"

namespace Korvane::Testing {
namespace {

// Half a second against two: a run of frames can end the short cut-scene while the long one still
// plays. In the long one the pause clip sits at 1 to 1.5 s, inside the Hero clip.
constexpr const char* kShort = R"({"tracks": [{"name": "Hero", "type": "Activation", "clips": [{"duration": 0.5}]}]})";
constexpr const char* kLong = R"({"tracks": [{"name": "Hero", "type": "Activation", "clips": [{"duration": 2}]},
    {"name": "Pause", "clips": [{"kind": "PauseClip", "Id": 4, "start": 1, "duration": 0.5, "finishGuideStep": true}]}]})";

class Registry : public Cutscenes {
protected:
    Registry() {
        Engine::SceneObject* cuts = Engine::SceneObject::Create("cuts");
        cuts->GetTransform()->SetParent(stage->GetTransform());
        // AB is parented before A, so the name that merely begins with "A" comes first among the
        // children.
        for (auto [name, source] : {std::pair{"AB", kLong}, std::pair{"A", kShort}, std::pair{"Off", kShort}})
            Director(source, name)->GetTransform()->SetParent(cuts->GetTransform());
        Engine::SceneObject::Find("stage/cuts/Off")->SetActive(false);
        Engine::PlayableDirector* twin = Director(kShort, "A");  // a second director named A
        twin->GetTransform()->SetParent(cuts->GetTransform());
        registry = stage->AddComponent<Timeline::TimelineBehaviour>();
        registry->_timelinesObject = cuts;
        Engine::SceneObject::Create("hero");
    }
    // Names in the order of the playing list; an entry whose director is gone shows as "?" rather
    // than being dereferenced.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& o : registry->_playingList)
            names.push_back(o ? o->Name() : "?");
        return names;
    }
    Timeline::TimelineBehaviour* registry;
};

TEST_F(Registry, LuaPlaysStopsAndHearsTheEndOfCutscenesByName) {
    Engine::Testing::ErrorLog quiet;
    // Off is inactive, so it is never registered: its play call returns nil and "off" must not
    // turn up in done. A is asked for twice while it plays, each time with another function.
    Lua(R"(
        tb = Engine.SceneObject.Find("stage"):GetComponent(Korvane.Timeline.TimelineBehaviour)
        tb:AddPlayableDirector()
        done = {}
        local function note(what) return function() done[#done + 1] = what end end
        assert(tb:IsContainPlayableDirector("AB") and not tb:IsContainPlayableDirector("Off"))
        assert(tb:GetPlayingDirector("A") == tb:GetPlayableDirector("A"))  -- from the registry
        assert(tb:PlayAndEndCall("Off", note("off")) == nil)
        tb:PlayAndEndCall("AB", note("AB"))
        tb:PlayAndEndCall("A", note("A1"))
        tb:PlayAndEndCall("A", note("A2"))
        local ext = Korvane.Timeline.TimelineExtensions
        tb:StartRoutine(ext.WaitPlayableDirectorDone(tb:GetPlayableDirector("A"), note("waited")))
        local ab = tb:GetPlayableDirector("AB")
        ext.SetGenericBinding(ab, "Hero", Engine.SceneObject.Find("hero"))
        assert(ext.GetGenericBinding(ab, "Hero").name == "hero")
        assert(ext.GetTrack(ab, "Pause").name == "Pause")
        assert(ext.GetPlayableAsset(ab, Korvane.Timeline.PauseClip).Id == 4)
        assert(ext.IsPlaying(ab) and not ext.IsDone(ab))
        -- the engine's face of the same director
        local graph = ab.playableGraph
        assert(graph:IsValid() and graph:IsPlaying() and ab.state == Engine.PlayState.Playing)
        assert(ab.playableAsset.outputs[2].streamName == "Pause" and ab.duration == 2)
        local pause = ab.playableAsset:GetOutputTrack(1)
        assert(pause.clips[1].start == 1 and pause.clips[1].asset.finishGuideStep)
        ab:SetGenericBinding(pause, Engine.SceneObject.Find("hero"))
        assert(ab:GetGenericBinding(pause).name == "hero")
        ab:ClearGenericBinding(pause)
        assert(ab:GetGenericBinding(pause) == nil)
        assert(tb:PlayToEnd("Nobody") == nil)
    )");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(quiet.errors.empty()) << quiet.errors.front();
    // Two play calls for A leave one entry, in the order the directors were started.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"AB", "A"}));
    Frames(40);
    // Both waits of A end on the frame it is done; each calls its own function once.
    EXPECT_EQ(Lua("return table.concat(done, ' ')").AsString(), "A1 A2 waited");
    EXPECT_EQ(Playing(), std::vector<std::string>{"AB"});

    Lua(R"(tb:PlayAndEndCall("A", nil) tb:Stop("A"))");  // "AB" comes first and starts with "A"
    EXPECT_EQ(Playing(), std::vector<std::string>{"A"});
    // Stop("A") took AB, the first match in the list, and left the A that had just been started
    // running.
    EXPECT_EQ(registry->GetPlayableDirector("AB")->playableGraph().IsValid(), false);
    // PlayToEnd finishes the graph within the call, with no frame in between; the list lets go of
    // the director in the next frame.
    Lua(R"(assert(tb:PlayToEnd("A") == tb:GetPlayableDirector("A")))");
    EXPECT_TRUE(registry->GetPlayableDirector("A")->playableGraph().IsDone());
    Frames(1);
    EXPECT_TRUE(Playing().empty());
    // A stopped cut-scene's graph is gone, which ends its wait as well.
    EXPECT_EQ(Lua("return table.concat(done, ' ')").AsString(), "A1 A2 waited AB");
}

TEST_F(Registry, TheFirstOfTwoDirectorsWithOneNameStays) {
    Engine::Testing::LogRecord log;
    registry->AddPlayableDirector();
    EXPECT_TRUE(log.Has("a second director is named A"));
    // Both twins share this path; Find yields the one parented first, which is also the one the
    // registry must keep.
    auto* first = Engine::SceneObject::Find("stage/cuts/A")->GetComponent<Engine::PlayableDirector>();
    EXPECT_EQ(registry->GetPlayableDirector("A"), first);
    // Handing over a director directly follows the same rule as the scan of the children: a name
    // already taken is not replaced.
    registry->AddPlayableDirector(Director(kShort, "A"));
    EXPECT_EQ(registry->GetPlayableDirector("A"), first);
    EXPECT_EQ(registry->_playableDictionary.size(), 2u);  // AB and A; Off is inactive
}

TEST_F(Registry, LuaResumesAGuidedCutsceneAndARestartCallsNothingInTheOldScripts) {
    // The end function would deactivate hero, so finding hero at the end of the test shows that it
    // was not called.
    Lua(R"(
        tb = Engine.SceneObject.Find("stage"):GetComponent(Korvane.Timeline.TimelineBehaviour)
        tb:AddPlayableDirector()
        guide = Korvane.Timeline.TimeLineManager.Instance
        steps = 0
        guide:SetFinishCallback(function() steps = steps + 1 end)
        tb:PlayAndEndCall("AB", function() Engine.SceneObject.Find("hero"):SetActive(false) end)
    )");
    Frames(70);  // paused at 4, which finishes the step
    EXPECT_EQ(Lua("return steps").AsInteger(), 1);
    auto* ab = registry->GetPlayableDirector("AB");
    EXPECT_EQ(ab->state(), Engine::PlayState::Paused);
    // The second argument is the Id of the pause clip the director stopped at, 4 in kLong.
    Lua(R"(guide:PlayTimeLine(tb:GetPlayableDirector("AB"), 4))");
    Frames(10);
    EXPECT_EQ(ab->state(), Engine::PlayState::Playing);

    // The Lua environment goes, but the directors and the playing list live in C++: the cut-scene
    // still runs to its end and leaves the list, with no script function left to call.
    LuaModule::ReCreate();  // the game restarts with the cut-scene half played
    Frames(80);
    EXPECT_TRUE(ab->playableGraph().IsDone());
    EXPECT_TRUE(registry->_playingList.empty());
    EXPECT_TRUE(Engine::SceneObject::Find("hero"));  // the old environment's function never ran
}

}  // namespace
}  // namespace Korvane::Testing
