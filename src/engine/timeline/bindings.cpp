/*
 * Declares the timeline and video types to the script layer, giving each its script name, its base
 * class and the members scripts may use. BindTimeline is the one entry point: it registers the
 * loaders, then declares the assets, the director that plays them and the video player, in that
 * order. Lambdas stand in where a member cannot be bound as it is, for example to return a list by
 * value or to turn a script argument into a bound object through PushBound and ReadBound.
 */
#include "engine/timeline/bindings.h"

#include "engine/animation/animation_clip.h"
#include "engine/assets/setting_values.h"
#include "engine/render/texture.h"
#include "engine/timeline/bound_objects.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_loader.h"
#include "engine/timeline/video_clip.h"
#include "engine/timeline/video_player.h"
#include "script/class_builder.h"

namespace Engine {

namespace {

using Script::Stack;

// Bases are declared ahead of the classes derived from them here: PlayableAsset before the
// playable assets and TimelineAsset, TrackAsset before the four kinds of track. Keep that order
// when adding a type.
void BindTimelineAssets(Script::Types& types) {
    types.Enum<AnimationLoopMode>("Engine.AnimationLoopMode");
    types.Enum<ActivationPostPlayback>("Engine.ActivationPostPlayback");
    types.Class<PlayableAsset, Asset>("Engine.PlayableAsset");
    types.Class<AnimationPlayableAsset, PlayableAsset>("Engine.AnimationPlayableAsset")
        .Field("clip", &AnimationPlayableAsset::clip)
        .Field("loop", &AnimationPlayableAsset::loop);
    // sourceGameObject is a reference that the asset holds by name, and scripts get that name, not
    // a scene object. It has no setter.
    types.Class<ControlPlayableAsset, PlayableAsset>("Engine.ControlPlayableAsset")
        .Property("sourceGameObject", [](const ControlPlayableAsset& a) { return a.sourceGameObject.name; })
        .Field("active", &ControlPlayableAsset::active)
        .Field("updateDirector", &ControlPlayableAsset::updateDirector);
    // The plain fields can be bound directly, while `end` and `hasBlendIn` are member functions
    // and are given without a setter.
    types.Value<TimelineClip>("Engine.TimelineClip")
        .Field("start", &TimelineClip::start)
        .Field("duration", &TimelineClip::duration)
        .Field("displayName", &TimelineClip::displayName)
        .Field("blendInDuration", &TimelineClip::blendInDuration)
        .Field("asset", &TimelineClip::asset)
        .Property("end", &TimelineClip::end)
        .Property("hasBlendIn", &TimelineClip::hasBlendIn);
    // When the director's time reaches `time`, DirectorGraph::SendSignals passes `method` and
    // `parameter` to SendMessage on the object bound to the track.
    types.Value<SignalEmitter>("Engine.SignalEmitter")
        .Field("time", &SignalEmitter::time)
        .Field("method", &SignalEmitter::method)
        .Field("parameter", &SignalEmitter::parameter);
    // `clips` and `GetClips` give the same list. Both lambdas return it by value, so the caller
    // works on a copy of the vector; a running DirectorGraph keeps pointers to the clips inside
    // the track's own vector, and those would dangle if that vector were resized.
    types.Class<TrackAsset, Asset>("Engine.TrackAsset")
        .Property("clips", [](const TrackAsset& t) { return t.clips; })
        .Method("GetClips", [](const TrackAsset& t) { return t.clips; })
        .Field("muted", &TrackAsset::muted)
        .Property("end", &TrackAsset::end);
    // RestoreActivations reads postPlaybackState at the moment it restores, so a script may still
    // change it while the timeline plays.
    types.Class<ActivationTrack, TrackAsset>("Engine.ActivationTrack")
        .Field("postPlaybackState", &ActivationTrack::postPlaybackState);
    types.Class<AnimationTrack, TrackAsset>("Engine.AnimationTrack");
    types.Class<ControlTrack, TrackAsset>("Engine.ControlTrack");
    // Returned by value like the clips, so the vector that SendSignals walks is not the one handed
    // out.
    types.Class<SignalTrack, TrackAsset>("Engine.SignalTrack").Property("signals", [](const SignalTrack& t) {
        return t.signals;
    });
    types.Value<PlayableBinding>("Engine.PlayableBinding")
        .Field("streamName", &PlayableBinding::streamName)
        .Field("sourceObject", &PlayableBinding::sourceObject);
    // GetOutputTracks returns a copy of the whole track list, muted tracks included.
    types.Class<TimelineAsset, PlayableAsset>("Engine.TimelineAsset")
        .Property("duration", &TimelineAsset::duration)
        .Property("outputs", &TimelineAsset::outputs)
        .Property("outputTrackCount", &TimelineAsset::outputTrackCount)
        .Method("GetOutputTracks", [](const TimelineAsset& t) { return t.tracks; })
        .Method("GetOutputTrack", &TimelineAsset::GetOutputTrack);
}

void BindDirector(Script::Types& types) {
    types.Enum<DirectorUpdateMode>("Engine.DirectorUpdateMode");
    types.Enum<DirectorWrapMode>("Engine.DirectorWrapMode");
    types.Enum<PlayState>("Engine.PlayState");
    types.Value<PlayableGraph>("Engine.PlayableGraph")
        .Method("IsValid", &PlayableGraph::IsValid)
        .Method("IsPlaying", &PlayableGraph::IsPlaying)
        .Method("IsDone", &PlayableGraph::IsDone)
        .Method("Evaluate", &PlayableGraph::Evaluate);
    using D = PlayableDirector;
    // Play is declared twice under one name, without an argument and with an asset, and the
    // lambdas give each form a single clear signature. Bound objects travel through the script
    // stack because they may be a scene object or any component: PushBound pushes whichever it is,
    // or nil for neither, and ReadBound turns nil or a missing argument into null. Writes to
    // `time` go through SetTime, while duration, state and playableGraph have no setter.
    types.Class<D, Component>("Engine.PlayableDirector")
        .Setting("playableAsset", &D::playableAsset)
        .Setting("playOnAwake", &D::playOnAwake)
        .Setting("timeUpdateMode", &D::timeUpdateMode)
        .Setting("extrapolationMode", &D::extrapolationMode)
        .Setting("initialTime", &D::initialTime)
        .Setting("bindingNames", &D::bindingNames)
        .Setting("bindingObjects", &D::bindingObjects)
        .Property("time", &D::time, &D::SetTime)
        .Property("duration", &D::duration)
        .Property("state", &D::state)
        .Property("playableGraph", &D::playableGraph)
        .Method("Play", [](D& d) { d.Play(); })
        .Method("Play", [](D& d, std::shared_ptr<PlayableAsset> a) { d.Play(std::move(a)); })
        .Method("Pause", &D::Pause)
        .Method("Resume", &D::Resume)
        .Method("Stop", &D::Stop)
        .Method("Evaluate", &D::Evaluate)
        .Method("RebuildGraph", &D::RebuildGraph)
        .Method("GetGenericBinding", [](const D& d, const std::shared_ptr<TrackAsset>& track,
                                        Stack at) { return PushBound(at.L, d.GetGenericBinding(track.get())); })
        .Method("SetGenericBinding", [](D& d, const std::shared_ptr<TrackAsset>& track,
                                        Stack object) { d.SetGenericBinding(track.get(), ReadBound(object)); })
        .Method("ClearGenericBinding",
                [](D& d, const std::shared_ptr<TrackAsset>& track) { d.ClearGenericBinding(track.get()); })
        .Method("SetReferenceValue",
                [](D& d, const std::string& name, Stack object) { d.SetReferenceValue(name, ReadBound(object)); })
        .Method("GetReferenceValue", [](const D& d, const std::string& name,
                                        Stack at) { return PushBound(at.L, d.GetReferenceValue(name)); })
        .Method("ClearReferenceValue", &D::ClearReferenceValue)
        .Event("played", &D::played)
        .Event("paused", &D::paused)
        .Event("stopped", &D::stopped);
}

void BindVideo(Script::Types& types) {
    types.Class<VideoClip, Asset>("Engine.VideoClip").Property("originalPath", &VideoClip::originalPath);
    using V = VideoPlayer;
    // Writes to `clip` and `url` go through SetClip and SetUrl, so the player's own code runs on
    // each change. The playback values from isPrepared to texture are given without a setter;
    // unlike the director's, `time` cannot be assigned here.
    types.Class<V, Component>("Engine.VideoPlayer")
        .Setting("clip", &V::clip, &V::SetClip)
        .Setting("url", &V::url, [](V& v, const std::string& url) { v.SetUrl(url); })
        .Setting("playOnAwake", &V::playOnAwake)
        .Setting("isLooping", &V::isLooping)
        .Setting("playbackSpeed", &V::playbackSpeed)
        .Setting("ignoreTimeScale", &V::ignoreTimeScale)
        .Property("isPrepared", &V::isPrepared)
        .Property("isPlaying", &V::isPlaying)
        .Property("isPaused", &V::isPaused)
        .Property("time", &V::time)
        .Property("frame", &V::frame)
        .Property("frameCount", &V::frameCount)
        .Property("frameRate", &V::frameRate)
        .Property("length", &V::length)
        .Property("width", &V::width)
        .Property("height", &V::height)
        .Property("texture", &V::texture)
        .Method("Prepare", &V::Prepare)
        .Method("Play", &V::Play)
        .Method("Pause", &V::Pause)
        .Method("Stop", &V::Stop)
        .Event("loopPointReached", &V::loopPointReached)
        .Event("prepareCompleted", &V::prepareCompleted)
        .Event("errorReceived", &V::errorReceived);
}

}  // namespace

void BindTimeline(Script::Types& types) {
    // The assets that these classes load from are declared with them.
    RegisterTimelineLoaders();
    RegisterVideoLoaders();
    // Comes before BindDirector, whose methods take PlayableAsset and TrackAsset arguments, so
    // both are declared by then.
    BindTimelineAssets(types);
    BindDirector(types);
    BindVideo(types);
}

}  // namespace Engine
