/*
 * Turns the JSON text of a timeline into a TimelineAsset, making each track and clip through a
 * factory or reader found by name in two tables that the whole process shares. ReadTimeline parses
 * the text and hands each track to ReadTrack, which fills it through ReadClip, sorts its clips by
 * start and then, for animation tracks, works out blend-ins. A FormatError gains the clip's index
 * and then the track's index and name on its way out. The built-in kinds must be in the tables
 * before a lookup, so ReadTimeline calls RegisterTimelineLoaders first.
 */
#include "engine/timeline/timeline_loader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/error.h"
#include "core/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_loaders.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {

namespace {

// Tracks and clips have a table each, so "Animation" can name both a track type and a clip kind
// without a clash.
struct Kinds {
    std::map<std::string, TimelineKinds::TrackFactory, std::less<>> tracks;
    std::map<std::string, TimelineKinds::ClipReader, std::less<>> clips;
};

// The tables are built on first use, so a registration made while other globals are still being
// set up finds them ready.
Kinds& TheKinds() {
    static Kinds kinds;
    return kinds;
}

// Null takes the fallback as it is, without the range check that a written value goes through.
double Seconds(const Json& value, double fallback, std::string_view what) {
    if (value.IsNull()) return fallback;
    if (!value.IsNumber()) throw FormatError(Format("{0} must be a number", what));
    const double v = value.AsDouble();
    // NaN would slip past the test against 0, and the sorts by start and time below need values
    // that can be ordered.
    if (!std::isfinite(v) || v < 0)
        throw FormatError(Format("{0} must be a finite number of seconds, not below 0", what));
    return v;
}

// Null gives the fallback, an integer is taken as the enum's underlying value, and a name is
// looked up in the enum's table, where an unknown one throws.
template <NamedEnum E>
E EnumOf(const Json& value, E fallback, std::string_view what) {
    if (value.IsNull()) return fallback;
    if (value.IsInt()) return static_cast<E>(value.AsInt());
    const auto found = EnumTableOf<E>().ValueOf(value.AsString());
    if (!found) throw FormatError(Format("unknown {0} '{1}'", what, value.Dump()));
    return static_cast<E>(*found);
}

std::shared_ptr<PlayableAsset> ReadAnimationClipAsset(const Json& c, const AssetLoadContext& context) {
    auto asset = std::make_shared<AnimationPlayableAsset>();
    asset->loop = EnumOf(c["loop"], AnimationLoopMode::UseSourceAsset, "loop mode");
    const std::string& path = c["clip"].AsString();
    // A clip whose animation is missing still stands on the track: a pause reports it by name.
    if (!path.empty()) {
        // The cast gives null both for an asset that was not found and for one of another type, so
        // both end in the error below.
        asset->clip = std::dynamic_pointer_cast<AnimationClip>(context.Find(path, "animclip"));
        if (!asset->clip) throw FormatError(Format("no animation clip '{0}'", path));
    }
    // The name of the animation found wins over the clip's own "name" here; ReadClip still prefers
    // "name" for what it displays.
    asset->SetName(asset->clip ? asset->clip->Name() : c["name"].AsString());
    return asset;
}

// The source object is kept by name only; nothing is looked up while loading.
std::shared_ptr<PlayableAsset> ReadControlClipAsset(const Json& c, const AssetLoadContext&) {
    auto asset = std::make_shared<ControlPlayableAsset>();
    asset->sourceGameObject.name = c["source"].AsString();
    asset->active = c["active"].AsBool(true);
    asset->updateDirector = c["updateDirector"].AsBool(true);
    return asset;
}

std::shared_ptr<PlayableAsset> ReadPlainClipAsset(const Json&, const AssetLoadContext&) {
    return std::make_shared<PlayableAsset>();
}

// emplace leaves an entry that is already there, while RegisterTrack and RegisterClip overwrite. A
// kind registered from outside therefore wins over the built-in one of the same name, whether it
// came before or after this call.
void RegisterBuiltInKinds(Kinds& kinds) {
    kinds.tracks.emplace("Activation", [] { return std::make_shared<ActivationTrack>(); });
    kinds.tracks.emplace("Animation", [] { return std::make_shared<AnimationTrack>(); });
    kinds.tracks.emplace("Control", [] { return std::make_shared<ControlTrack>(); });
    kinds.tracks.emplace("Signal", [] { return std::make_shared<SignalTrack>(); });
    kinds.tracks.emplace("Playable", [] { return std::make_shared<TrackAsset>(); });
    kinds.clips.emplace("Animation", ReadAnimationClipAsset);
    kinds.clips.emplace("Control", ReadControlClipAsset);
    kinds.clips.emplace("Activation", ReadPlainClipAsset);
}

/// The clip kind a track takes when its clips name none.
std::string_view DefaultClipKind(const TrackAsset& track) {
    // The casts also match derived classes, so a registered track type that extends AnimationTrack
    // gets the "Animation" default. Other tracks give an empty name, which ReadClip rejects unless
    // the clip states its kind.
    if (dynamic_cast<const AnimationTrack*>(&track)) return "Animation";
    if (dynamic_cast<const ControlTrack*>(&track)) return "Control";
    if (dynamic_cast<const ActivationTrack*>(&track)) return "Activation";
    return {};
}

TimelineClip ReadClip(const Json& c, const TrackAsset& track, const AssetLoadContext& context) {
    if (!c.IsObject()) throw FormatError("a clip is a JSON object");
    const std::string kind = c["kind"].AsString(DefaultClipKind(track));
    if (kind.empty()) throw FormatError("needs a \"kind\" on this track");
    const Kinds& kinds = TheKinds();
    const auto reader = kinds.clips.find(kind);
    if (reader == kinds.clips.end()) throw FormatError(Format("unknown clip kind '{0}'", kind));
    TimelineClip clip;
    clip.start = Seconds(c["start"], 0, "start");
    clip.duration = Seconds(c["duration"], track.DefaultClipDuration(), "duration");
    clip.blendInDuration = Seconds(c["blendIn"], 0, "blendIn");
    // The reader gets the whole clip object, not just a part of it, and a FormatError it throws is
    // given the clip's index by ReadTrack.
    clip.asset = reader->second(c, context);
    // The clip's "name" comes first, then the asset's name, then the kind. A reader that returns
    // null is allowed for and leads to the kind.
    clip.displayName = c["name"].AsString(clip.asset && !clip.asset->Name().empty() ? clip.asset->Name() : kind);
    return clip;
}

void ReadSignals(const Json& t, SignalTrack& track) {
    for (const Json& s : t["signals"].Items()) {
        SignalEmitter signal{Seconds(s["time"], 0, "a signal's time"), s["method"].AsString(),
                             s["parameter"].AsString()};
        if (signal.method.empty()) throw FormatError("a signal needs a \"method\"");
        track.signals.push_back(std::move(signal));
    }
    // Signals may stand in any order in the document; those with equal times keep the order they
    // were written in.
    std::stable_sort(track.signals.begin(), track.signals.end(),
                     [](const SignalEmitter& a, const SignalEmitter& b) { return a.time < b.time; });
}

/// An animation clip that starts while the one before it plays blends in over their overlap,
/// unless it names a blend-in of its own.
void BlendOverlaps(TrackAsset& track) {
    // Needs the clips sorted by start, and compares each only with its direct neighbour. If the
    // one before ends at 4 and this one runs from 3 to 5, the blend lasts min(4, 5) - 3 = 1
    // second. If this one ends at 3.5, the blend is cut to 0.5, so it never outlasts the clip.
    for (size_t i = 1; i < track.clips.size(); ++i) {
        TimelineClip& clip = track.clips[i];
        const TimelineClip& before = track.clips[i - 1];
        if (clip.hasBlendIn() || clip.start >= before.end()) continue;
        clip.blendInDuration = std::min(before.end(), clip.end()) - clip.start;
    }
}

std::shared_ptr<TrackAsset> ReadTrack(const Json& t, const AssetLoadContext& context) {
    if (!t.IsObject()) throw FormatError("a track is a JSON object");
    const std::string type = t["type"].AsString("Playable");
    const Kinds& kinds = TheKinds();
    const auto factory = kinds.tracks.find(type);
    if (factory == kinds.tracks.end()) throw FormatError(Format("unknown track type '{0}'", type));
    std::shared_ptr<TrackAsset> track = factory->second();
    track->SetName(t["name"].AsString());
    track->muted = t["muted"].AsBool(false);
    if (auto* activation = dynamic_cast<ActivationTrack*>(track.get()))
        activation->postPlaybackState =
            EnumOf(t["postPlayback"], ActivationPostPlayback::Revert, "post-playback state");
    if (auto* signals = dynamic_cast<SignalTrack*>(track.get())) ReadSignals(t, *signals);
    // Counts from 0 in document order. The sort comes after the loop, so the number in an error
    // matches the clip's place in the source.
    size_t index = 0;
    for (const Json& c : t["clips"].Items()) {
        try {
            track->clips.push_back(ReadClip(c, *track, context));
        } catch (const FormatError& error) {
            throw FormatError(Format("clip {0}: {1}", index, error.what()));
        }
        ++index;
    }
    // Must run before BlendOverlaps, which looks at neighbours. Clips with the same start keep
    // their document order.
    std::stable_sort(track->clips.begin(), track->clips.end(),
                     [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    if (dynamic_cast<const AnimationTrack*>(track.get())) BlendOverlaps(*track);
    return track;
}

}  // namespace

void TimelineKinds::RegisterTrack(const std::string& name, TrackFactory factory) {
    TheKinds().tracks.insert_or_assign(name, std::move(factory));
}

void TimelineKinds::RegisterClip(const std::string& name, ClipReader reader) {
    TheKinds().clips.insert_or_assign(name, std::move(reader));
}

std::shared_ptr<TimelineAsset> ReadTimeline(std::string_view text, const AssetLoadContext& context) {
    RegisterTimelineLoaders();
    const Json root = Json::Parse(text);
    if (!root.IsObject()) throw FormatError("a timeline is a JSON object");
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->SetName(context.name);
    // -1 marks a timeline that sets no duration, a value Seconds would refuse from the document. A
    // "duration" written as null counts as present and gives 0.
    timeline->fixedDuration = root.Contains("duration") ? Seconds(root["duration"], 0, "duration") : -1;
    size_t index = 0;
    for (const Json& t : root["tracks"].Items()) {
        try {
            timeline->tracks.push_back(ReadTrack(t, context));
        } catch (const FormatError& error) {
            // Wraps the message that ReadTrack may have wrapped already, giving for example "track
            // 1 (Body): clip 0: unknown clip kind 'X'".
            throw FormatError(Format("track {0} ({1}): {2}", index, t["name"].AsString(), error.what()));
        }
        ++index;
    }
    return timeline;
}

void RegisterTimelineLoaders() {
    // The initialiser of a local static runs once, and threads that arrive meanwhile wait for it.
    // The loader it registers calls ReadTimeline only later, so the initialiser does not enter
    // itself.
    static const bool registered = [] {
        RegisterBuiltInKinds(TheKinds());
        AssetLoaders::Register("timeline",
                               [](ByteSpan bytes, const AssetLoadContext& context) -> std::shared_ptr<Asset> {
                                   return ReadTimeline(AsText(bytes), context);
                               });
        AssetLoaders::RegisterExtension(".playable", "timeline");
        return true;
    }();
    (void)registered;
}

}  // namespace Engine
