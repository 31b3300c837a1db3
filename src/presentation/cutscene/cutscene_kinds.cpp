/*
 * Connects the names that timeline sources use to factories for the cut-scene tracks and clips. A
 * clip factory makes a new clip, names it, and hands its JSON node to the reader for that kind,
 * which copies the fields the kind adds; kinds registered without a reader get just the name. A
 * value of the wrong type that a reader checks ends the load with a FormatError. The registration
 * has to run before a source that names these kinds is read.
 */
#include "core/error.h"
#include "core/format.h"
#include "engine/assets/asset_loaders.h"
#include "engine/render/material.h"
#include "engine/timeline/timeline_loader.h"
#include "presentation/cutscene/cutscene_clips.h"

namespace Korvane::Timeline {

namespace {

using Engine::Json;

// Null gives the fallback, while any other value that is not a number throws, with `what` naming
// the field.
float Float(const Json& value, float fallback, std::string_view what) {
    if (value.IsNull()) return fallback;
    if (!value.IsNumber()) throw Engine::FormatError(Engine::Format("{0} must be a number", what));
    return static_cast<float>(value.AsDouble());
}

template <class Clip>
void Register(const std::string& name, void (*read)(Clip&, const Json&, const Engine::AssetLoadContext&)) {
    // The factory outlives this call, so it captures its own copy of the name, which also serves a
    // clip whose source gives none.
    Engine::TimelineKinds::RegisterClip(name, [name, read](const Json& c, const Engine::AssetLoadContext& context) {
        auto clip = std::make_shared<Clip>();
        clip->SetName(c["name"].AsString(name));
        if (read) read(*clip, c, context);
        return clip;
    });
}

void ReadPause(PauseClip& clip, const Json& c, const Engine::AssetLoadContext&) {
    // Pause points are looked up by exact id, so text or a fraction is refused; a missing Id
    // passes.
    if (!c["Id"].IsNull() && !c["Id"].IsInt()) throw Engine::FormatError("Id must be a whole number");
    clip.Id = static_cast<int32_t>(c["Id"].AsInt());
    clip.finishGuideStep = c["finishGuideStep"].AsBool(false);
}

void ReadJump(JumpClip& clip, const Json& c, const Engine::AssetLoadContext&) {
    clip.jumpTime = Float(c["jumpTime"], 0, "jumpTime");
}

void ReadShake(ShakeClip& clip, const Json& c, const Engine::AssetLoadContext&) {
    clip.target.name = c["target"].AsString();
    const Json& s = c["strength"];
    clip.strength = Engine::Vector3(Float(s[size_t{0}], 0, "strength"), Float(s[size_t{1}], 0, "strength"),
                                    Float(s[size_t{2}], 0, "strength"));
    // Read as a float and cut to a whole number: 7.9 gives 7.
    clip.vibrato = static_cast<int32_t>(Float(c["vibrato"], 10, "vibrato"));
    clip.ease = static_cast<Engine::TweenEase>(Float(c["ease"], 0, "ease"));
}

void ReadMaterial(MaterialClip& clip, const Json& c, const Engine::AssetLoadContext& context) {
    clip.render.name = c["render"].AsString();
    if (const std::string& path = c["mat"].AsString(); !path.empty()) {
        // The cast yields null both for an unknown path and for an asset of another type, so
        // either one throws. An empty path skips this and leaves the clip without a material.
        clip.mat = std::dynamic_pointer_cast<Engine::Material>(context.Find(path, "material"));
        if (!clip.mat) throw Engine::FormatError(Engine::Format("no material '{0}'", path));
    }
    clip.key = c["key"].AsString();
    clip.startValue = Float(c["startValue"], 0, "startValue");
    clip.endValue = Float(c["endValue"], 0, "endValue");
}

}  // namespace

void RegisterCutsceneKinds() {
    // A local static is initialised once, even with several threads calling, so later calls
    // register nothing. Should a registration throw, the next call tries again.
    static const bool registered = [] {
        Engine::TimelineKinds::RegisterTrack("CircleStartTrack", [] { return std::make_shared<CircleStartTrack>(); });
        Engine::TimelineKinds::RegisterTrack("JumpTrack", [] { return std::make_shared<JumpTrack>(); });
        Register<PauseClip>("PauseClip", ReadPause);
        Register<CircleStartClip>("CircleStartClip", nullptr);
        Register<CirCleWaitClip>("CirCleWaitClip", nullptr);
        Register<JumpClip>("JumpClip", ReadJump);
        Register<FinishGuideClip>("FinishGuideClip", nullptr);
        Register<ShakeClip>("ShakeClip", ReadShake);
        Register<MaterialClip>("MaterialClip", ReadMaterial);
        return true;
    }();
    (void)registered;
}

}  // namespace Korvane::Timeline
