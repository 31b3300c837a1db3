#pragma once
/// Reads the source form of timeline assets (".playable", tag "timeline"), a JSON document
/// described in the content guide, and keeps the kinds of track and clip that it can name.
/// The engine's own kinds are built in; other layers register theirs (custom tracks with a
/// default clip length, clips with behaviours) before content loads. A bad document throws
/// FormatError naming the track and clip at fault; the asset layer logs it and loads none.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/json.h"

namespace Engine {

class PlayableAsset;
class TimelineAsset;
class TrackAsset;
struct AssetLoadContext;

class TimelineKinds {
public:
    using TrackFactory = std::function<std::shared_ptr<TrackAsset>()>;
    /// Reads a clip's own members into its asset.
    using ClipReader = std::function<std::shared_ptr<PlayableAsset>(const Json& clip, const AssetLoadContext& context)>;

    /// Replaces any kind of the same name.
    static void RegisterTrack(const std::string& name, TrackFactory factory);
    static void RegisterClip(const std::string& name, ClipReader reader);
};

std::shared_ptr<TimelineAsset> ReadTimeline(std::string_view text, const AssetLoadContext& context);

/// Registers the loader of timeline assets, once.
void RegisterTimelineLoaders();

}  // namespace Engine
