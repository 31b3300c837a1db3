/*
 * Declares the cut-scene classes to the script type registry in three groups: the director
 * registry with its lookup functions, the guide manager with its clip kinds, and the track and
 * video players. BindCutscene registers the timeline kinds and then runs the groups in turn. Most
 * entries tie a script name straight to a member; lambdas step in where a C++ name is overloaded
 * or a raw script value has to be converted. Searches by class rest on OfClass, so they find only
 * objects whose own class is in the registry.
 */
#include "presentation/bindings.h"

#include "engine/animation/animator.h"
#include "engine/assets/setting_values.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "engine/timeline/bound_objects.h"
#include "engine/timeline/video_clip.h"
#include "engine/timeline/video_player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/text.h"
#include "presentation/cutscene/cutscene_clips.h"
#include "presentation/cutscene/kv_track.h"
#include "presentation/cutscene/timeline_behaviour.h"
#include "presentation/cutscene/timeline_extensions.h"
#include "presentation/cutscene/timeline_manager.h"
#include "presentation/cutscene/video_player_controller.h"
#include "script/class_builder.h"
#include "script/install.h"

namespace Korvane {

namespace {

using Engine::Script::Stack;
using Timeline::TimelineExtensions;
using Director = Engine::PlayableDirector;

/// Whether an object's class is the class table at `type` or derives from it.
template <class T>
bool OfClass(const T& object, Stack type) {
    // The script passes the class table itself; any other value is reported as an argument error
    // rather than treated as no match.
    const Engine::Script::ClassInfo* cls = Engine::Script::ClassOfTable(type.L, type.index);
    if (!cls) Engine::Script::ArgumentFailure(type.L, type.index, "a class");
    // For a polymorphic type, typeid on a reference gives the object's real class, not T, so a
    // JumpTrack held as a TrackAsset matches both JumpTrack and TrackAsset. An object whose own
    // class is not registered matches nothing, even if its base is registered.
    const Engine::Script::ClassInfo* own = Engine::Script::Types::Global().Find(typeid(object));
    return own && own->IsA(cls);
}

void BindRegistry(Engine::Script::Types& types) {
    using B = Timeline::TimelineBehaviour;
    // AddPlayableDirector is declared twice under one name, without and with a director. The
    // lambdas pick the C++ overload, which a bare member pointer would leave ambiguous.
    types.Class<B, Engine::Component>("Korvane.Timeline.TimelineBehaviour")
        .Setting("_timelinesObject", &B::_timelinesObject)
        .Field("PlayableDictionary", &B::_playableDictionary)
        .Field("TransformDictionary", &B::_transformDictionary)
        .Method("GetPlayableDirector", &B::GetPlayableDirector)
        .Method("IsContainPlayableDirector", &B::IsContainPlayableDirector)
        .Method("AddPlayableDirector", [](B& b) { b.AddPlayableDirector(); })
        .Method("AddPlayableDirector", [](B& b, Director* d) { b.AddPlayableDirector(d); })
        .Method("Play", &B::Play)
        .Method("PlayAndEndCall", &B::PlayAndEndCall)
        .Method("Pause", &B::Pause)
        .Method("Resume", &B::Resume)
        .Method("Stop", &B::Stop)
        .Method("StopAll", &B::StopAll)
        .Method("GetPlayingDirector", &B::GetPlayingDirector)
        .Method("PlayToEnd", &B::PlayToEnd);
    using E = TimelineExtensions;
    // These are static functions that take the director as their first argument. A binding crosses
    // as a raw stack position: ReadBound turns the script value into a bound object, and PushBound
    // does the reverse. GetTrack and GetPlayableAsset each come in two forms, by name and by
    // class.
    types.Class<E>("Korvane.Timeline.TimelineExtensions")
        .Static("SetGenericBinding", [](Director* d, const std::string& key,
                                        Stack value) { E::SetGenericBinding(d, key, Engine::ReadBound(value)); })
        .Static("GetGenericBinding", [](Director* d, const std::string& key,
                                        Stack at) { return Engine::PushBound(at.L, E::GetGenericBinding(d, key)); })
        .Static("GetTrack", [](Director* d, const std::string& name) { return E::GetTrack(d, name); })
        .Static("GetTrack",
                [](Director* d, Stack type) -> std::shared_ptr<Engine::TrackAsset> {
                    // A null director and a director without a timeline both end in a null result,
                    // the same as when nothing matches.
                    const auto timeline = d ? d->timeline() : nullptr;
                    // Pairing the member with an empty temporary makes the conditional yield a
                    // copy of the track list, which the loop keeps alive until it ends. Without a
                    // timeline the member is named only inside decltype, so nothing is read
                    // through the null pointer.
                    for (const auto& track : timeline ? timeline->tracks : decltype(timeline->tracks){}) {
                        if (OfClass(*track, type)) return track;
                    }
                    return nullptr;
                })
        .Static("GetPlayableAsset", [](Director* d, const std::string& name) { return E::GetPlayableAsset(d, name); })
        .Static("GetPlayableAsset",
                [](Director* d, Stack type) -> std::shared_ptr<Engine::PlayableAsset> {
                    const auto timeline = d ? d->timeline() : nullptr;
                    for (const auto& track : timeline ? timeline->tracks : decltype(timeline->tracks){}) {
                        // Goes track by track, so list order decides and not start time: a match
                        // at time 10 on the first track wins over one at time 2 on the second.
                        for (const Engine::TimelineClip& clip : track->clips) {
                            // The null test must come first, because OfClass needs an actual
                            // object to inspect.
                            if (clip.asset && OfClass(*clip.asset, type)) return clip.asset;
                        }
                    }
                    return nullptr;
                })
        .Static("IsPlaying", &E::IsPlaying)
        .Static("IsDone", &E::IsDone)
        .Static("WaitPlayableDirectorDone", &E::WaitPlayableDirectorDone);
}

void BindGuide(Engine::Script::Types& types) {
    using M = Timeline::TimeLineManager;
    // MarkTime and SkipMarkBack are shared with the loop clips: a start clip writes the mark and a
    // wait clip jumps back to it. A script that sets SkipMarkBack lets the next wait clip pass;
    // that clip clears the flag, so each setting is good for one pass.
    types.Class<M, Engine::Component>("Korvane.Timeline.TimeLineManager")
        .StaticProperty("Instance", [] { return M::Instance(); })
        .Method("PlayTimeLine", [](M& m, Director* d, int32_t id) { m.PlayTimeLine(d, id); })
        .Method("PlayTimeLine", [](M& m, Engine::SceneObject* o, int32_t id) { m.PlayTimeLine(o, id); })
        .Method("PauseTimeLine", &M::PauseTimeLine)
        .Method("BindTimeLineSourceObj", &M::BindTimeLineSourceObj)
        .Method("SetFinishCallback", &M::SetFinishCallback)
        .Method("FinishEvent", &M::FinishEvent)
        .Method("Clear", &M::Clear)
        .Event("OnFinished", &M::OnFinished)
        .Property("SkipTime", &M::SkipTime, &M::SetSkipTime)
        .Field("MarkTime", &M::MarkTime)
        .Field("CurId", &M::CurId)
        .Field("SkipMarkBack", &M::SkipMarkBack);
    using namespace Timeline;
    // Id goes to PauseTimeLine, whose answer decides whether the clip pauses at all.
    // finishGuideStep adds a FinishEvent call once the pause is in place.
    types.Class<PauseClip, Engine::PlayableAsset>("Korvane.Timeline.PauseClip")
        .Field("Id", &PauseClip::Id)
        .Field("finishGuideStep", &PauseClip::finishGuideStep);
    types.Class<CircleStartClip, Engine::PlayableAsset>("Korvane.Timeline.CircleStartClip");
    types.Class<CirCleWaitClip, Engine::PlayableAsset>("Korvane.Timeline.CirCleWaitClip");
    // jumpTime is a point on the director's own time, not an offset from the clip: 12 moves the
    // director to 12 wherever the clip starts.
    types.Class<JumpClip, Engine::PlayableAsset>("Korvane.Timeline.JumpClip").Field("jumpTime", &JumpClip::jumpTime);
    types.Class<FinishGuideClip, Engine::PlayableAsset>("Korvane.Timeline.FinishGuideClip");
    // ShakeClip::Fill copies these values into the behaviour, so a later change does not reach a
    // behaviour already filled.
    types.Class<ShakeClip, Engine::PlayableAsset>("Korvane.Timeline.ShakeClip")
        .Field("strength", &ShakeClip::strength)
        .Field("vibrato", &ShakeClip::vibrato)
        .Field("ease", &ShakeClip::ease);
    // Copied by Fill in the same way. An empty key still swaps in the material but drives no value
    // on it.
    types.Class<MaterialClip, Engine::PlayableAsset>("Korvane.Timeline.MaterialClip")
        .Field("mat", &MaterialClip::mat)
        .Field("key", &MaterialClip::key)
        .Field("startValue", &MaterialClip::startValue)
        .Field("endValue", &MaterialClip::endValue);
    types.Class<CircleStartTrack, Engine::TrackAsset>("Korvane.Timeline.CircleStartTrack");
    types.Class<JumpTrack, Engine::TrackAsset>("Korvane.Timeline.JumpTrack");
}

void BindPlayers(Engine::Script::Types& types) {
    using T = KV_TrackBase;
    // The base carries what both track players below share; each of them names it as its parent
    // and adds its own resetTimeLine.
    types.Class<T, Engine::Component>("Korvane.KV_TrackBase")
        .Setting("asset", &T::asset)
        .Setting("timeTrack", &T::timeTrack)
        .Setting("trackIndex", &T::trackIndex)
        .Field("timers", &T::timers)
        .Field("clips", &T::clips)
        .Field("totalTime", &T::totalTime)
        .Method("checkClips", &T::checkClips)
        .Method("timingReset", &T::timingReset);
    types.Class<KV_ActivationTrack, T>("Korvane.KV_ActivationTrack")
        .Setting("activeObject", &KV_ActivationTrack::activeObject)
        .Field("index", &KV_ActivationTrack::index)
        .Method("resetTimeLine", &KV_ActivationTrack::resetTimeLine);
    types.Class<KV_AnimationTrack, T>("Korvane.KV_AnimationTrack")
        .Setting("animator", &KV_AnimationTrack::animator)
        .Setting("layerIndex", &KV_AnimationTrack::layerIndex)
        .Field("index", &KV_AnimationTrack::index)
        .Method("resetTimeLine", &KV_AnimationTrack::resetTimeLine);
    using V = VideoPlayerController;
    // Assigning videoPlayer from a script runs SetVideoPlayer, while currentClipIndex is a plain
    // field whose assignment triggers nothing in the controller.
    types.Class<V, Engine::Component>("Korvane.VideoPlayerController")
        .Property("videoPlayer", &V::videoPlayer, &V::SetVideoPlayer)
        .Setting("rawImage", &V::rawImage)
        .Field("currentClipIndex", &V::currentClipIndex)
        .Setting("text_PlayOrPause", &V::text_PlayOrPause)
        .Setting("button_PlayOrPause", &V::button_PlayOrPause)
        .Setting("button_Pre", &V::button_Pre)
        .Setting("button_Next", &V::button_Next)
        .Setting("videoClips", &V::videoClips)
        .Method("OnPlayOrPauseVideo", &V::OnPlayOrPauseVideo)
        .Method("OnPreVideo", &V::OnPreVideo)
        .Method("OnNextVideo", &V::OnNextVideo);
}

}  // namespace

void BindCutscene(Engine::Script::Types& types) {
    // Timeline sources name these tracks and clips, so they are known before content loads.
    Timeline::RegisterCutsceneKinds();
    BindRegistry(types);
    BindGuide(types);
    BindPlayers(types);
}

}  // namespace Korvane
