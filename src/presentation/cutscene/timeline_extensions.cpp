/*
 * Lets callers query a director's timeline without checking first: a null director, or one with no
 * timeline, gives an empty result. Bindings are found by comparing output stream names, while
 * tracks and clip assets are found with a predicate, so that searches by name and by type share
 * one loop. The wait checks the graph once a frame and then hands the Lua function to CallOnce,
 * which runs and releases it.
 */
#include "presentation/cutscene/timeline_extensions.h"

#include "engine/scene/log.h"

namespace Korvane::Timeline {

namespace {

std::shared_ptr<Engine::TimelineAsset> TimelineOf(Engine::PlayableDirector* director) {
    return director ? director->timeline() : nullptr;
}

}  // namespace

void CallOnce(Engine::Script::LuaFunction& function) {
    // The caller's variable is emptied before the call, so if the Lua code leads back here with
    // the same variable, there is nothing left to call.
    Engine::Script::LuaFunction call = std::move(function);
    function = {};
    if (!call) return;
    try {
        call.Call({});
    } catch (const std::exception& error) {
        // Logged and not passed on, so the release below still happens and a routine that called
        // this carries on.
        Engine::Debug::LogException(error, "timeline");
    }
    call.Dispose();
}

void TimelineExtensions::SetGenericBinding(Director* director, const std::string& key, Engine::Handled* value) {
    const auto timeline = TimelineOf(director);
    if (!timeline) return;
    for (const auto& output : timeline->outputs()) {
        if (output.streamName == key) director->SetGenericBinding(output.sourceObject.get(), value);
    }
}

// Null can mean that no output has this name or that the first one with it is unbound.
Engine::Handled* TimelineExtensions::GetGenericBinding(Director* director, const std::string& key) {
    const auto timeline = TimelineOf(director);
    if (!timeline) return nullptr;
    for (const auto& output : timeline->outputs()) {
        if (output.streamName == key) return director->GetGenericBinding(output.sourceObject.get());
    }
    return nullptr;
}

// The first match in track order wins, so of two tracks with one name the later cannot be reached
// by name.
std::shared_ptr<Engine::TrackAsset> TimelineExtensions::FindTrack(
    Director* director, const std::function<bool(const Engine::TrackAsset&)>& match) {
    const auto timeline = TimelineOf(director);
    if (!timeline) return nullptr;
    for (const auto& track : timeline->GetOutputTracks()) {
        if (match(*track)) return track;
    }
    return nullptr;
}

std::shared_ptr<Engine::TrackAsset> TimelineExtensions::GetTrack(Director* director, const std::string& name) {
    return FindTrack(director, [&](const Engine::TrackAsset& t) { return t.Name() == name; });
}

std::shared_ptr<Engine::PlayableAsset> TimelineExtensions::FindClipAsset(
    Director* director, const std::function<bool(const Engine::PlayableAsset&)>& match) {
    const auto timeline = TimelineOf(director);
    if (!timeline) return nullptr;
    for (const auto& track : timeline->GetOutputTracks()) {
        for (const Engine::TimelineClip& clip : track->clips) {
            // Clips without an asset are skipped, as the predicate takes a reference.
            if (clip.asset && match(*clip.asset)) return clip.asset;
        }
    }
    return nullptr;
}

std::shared_ptr<Engine::PlayableAsset> TimelineExtensions::GetPlayableAsset(Director* director,
                                                                            const std::string& name) {
    return FindClipAsset(director, [&](const Engine::PlayableAsset& a) { return a.Name() == name; });
}

bool TimelineExtensions::IsPlaying(Director* director) {
    // Validity is tested first because there may be no graph yet, or no director at all.
    const Engine::PlayableGraph graph = director ? director->playableGraph() : Engine::PlayableGraph();
    return graph.IsValid() && graph.IsPlaying();
}

// False for a null director, so a loop polling this alone would not end once the director is gone.
bool TimelineExtensions::IsDone(Director* director) { return director && director->playableGraph().IsDone(); }

Engine::Routine TimelineExtensions::WaitUntilDone(Engine::Ref<Director> director) {
    // Without this first loop, a wait begun before the graph is built would end at once, because
    // the second loop also stops on an invalid graph. The handle is tested again after each frame,
    // as the director may have been destroyed meanwhile.
    while (director && !director->playableGraph().IsValid())
        co_await Engine::NextFrame();
    while (director && director->playableGraph().IsValid() && !director->playableGraph().IsDone())
        co_await Engine::NextFrame();
}

Engine::Routine TimelineExtensions::WaitPlayableDirectorDone(Engine::Ref<Director> director,
                                                             Engine::Script::LuaFunction luaCall) {
    auto wait = WaitUntilDone(director);
    co_await std::move(wait);
    // Also reached when the director was destroyed or its graph became invalid, so the call does
    // not prove that the timeline played to its end.
    CallOnce(luaCall);
}

}  // namespace Korvane::Timeline
