/*
 * Builds an animation from JSON text, working down from the document to its clips, their frames
 * and single numbers. Small readers convert each value: most take null as a default, and they
 * throw FormatError with the caller's wording when the type, count or range is wrong. Errors
 * inside a clip pass through ReadOssivarAnimation, which adds the clip's name. Detail meshes are
 * looked up through the load context, so they have to be available there by the time the document
 * is read. The registered loader is a thin wrapper that hands the asset's bytes over as text.
 */
#include "presentation/skinning/ossivar_loader.h"

#include <cmath>

#include "core/bytes.h"
#include "core/error.h"
#include "core/format.h"
#include "core/json.h"
#include "engine/assets/asset_loaders.h"
#include "engine/render/mesh.h"
#include "presentation/skinning/ossivar_animation.h"

namespace Korvane {

namespace {

using Engine::FormatError;
using Engine::Json;

// Null gives the fallback, while any other non-number throws. The finite test runs on the narrowed
// float, so 1e39, which is finite as a double, is refused too.
float Number(const Json& value, float fallback, std::string_view what) {
    if (value.IsNull()) return fallback;
    const auto v = static_cast<float>(value.AsDouble(NAN));
    if (!value.IsNumber() || !std::isfinite(v)) throw FormatError(Engine::Format("{0} must be a finite number", what));
    return v;
}

int32_t Integer(const Json& value, int32_t fallback, std::string_view what) {
    if (value.IsNull()) return fallback;
    // The range is tested on the wide value before the cast; afterwards 4294967296 could no longer
    // be told from 0.
    if (!value.IsInt() || value.AsInt() < INT32_MIN || value.AsInt() > INT32_MAX)
        throw FormatError(Engine::Format("{0} must be a 32-bit integer", what));
    return static_cast<int32_t>(value.AsInt());
}

// A null entry reads as 0 and not as an error, because 0 is the fallback passed on. Whether an
// index fits the bones is left to OssivarAnimation::Fault.
std::vector<int32_t> Integers(const Json& value, std::string_view what) {
    std::vector<int32_t> out;
    out.reserve(value.Size());
    for (const Json& item : value.Items())
        out.push_back(Integer(item, 0, what));
    return out;
}

/// Sixteen numbers, column after column.
Engine::Matrix4x4 Matrix(const Json& value, std::string_view what) {
    // There is no default here: null is not an array and throws. Callers with an optional matrix
    // test for null first.
    if (!value.IsArray() || value.Size() != 16) throw FormatError(Engine::Format("{0} must be 16 numbers", what));
    Engine::Matrix4x4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = Number(value[static_cast<size_t>(i)], 0, what);
    return m;
}

// One malformed matrix rejects the whole list, so positions in the result match positions in the
// document.
std::vector<Engine::Matrix4x4> Matrices(const Json& value, std::string_view what) {
    std::vector<Engine::Matrix4x4> out;
    out.reserve(value.Size());
    for (const Json& item : value.Items())
        out.push_back(Matrix(item, what));
    return out;
}

// Null gives the default rotation. Inside the array a null x, y or z reads as 0 and a null w as 1,
// so four nulls make the identity.
Engine::Quaternion Rotation(const Json& value, std::string_view what) {
    if (value.IsNull()) return {};
    if (!value.IsArray() || value.Size() != 4) throw FormatError(Engine::Format("{0} must be [x, y, z, w]", what));
    return {Number(value[size_t{0}], 0, what), Number(value[size_t{1}], 0, what), Number(value[size_t{2}], 0, what),
            Number(value[size_t{3}], 1, what)};
}

// A null vector is the default one, so missing bounds do not stop the load; an array of another
// length does.
Engine::Vector3 Vector(const Json& value, std::string_view what) {
    if (value.IsNull()) return {};
    if (!value.IsArray() || value.Size() != 3) throw FormatError(Engine::Format("{0} must be [x, y, z]", what));
    return {Number(value[size_t{0}], 0, what), Number(value[size_t{1}], 0, what), Number(value[size_t{2}], 0, what)};
}

/// "Loop", "Once" or a number; anything unknown plays as Once.
OssivarWrapMode WrapModeOf(const Json& value) {
    // Only the integer 1 or the exact, case-sensitive text "Loop" loops. A wrong value does not
    // throw here, unlike in the other readers.
    if (value.IsInt() && value.AsInt() == 1) return OssivarWrapMode::Loop;
    if (value.IsString() && value.AsString() == "Loop") return OssivarWrapMode::Loop;
    return OssivarWrapMode::Once;
}

OssivarBone ReadBone(const Json& json) {
    OssivarBone bone;
    bone.name = json["name"].AsString();
    bone.guid = json["guid"].AsString();
    // Null is tested before Matrix is called because Matrix would throw on it; the member then
    // keeps its default value.
    if (!json["bindpose"].IsNull()) bone.bindpose = Matrix(json["bindpose"], "a bind pose");
    if (!json["animationMatrix"].IsNull()) bone.animationMatrix = Matrix(json["animationMatrix"], "a bone matrix");
    // The default of -1 is the value the bone check accepts as "no parent".
    bone.parentBoneIndex = Integer(json["parentBoneIndex"], -1, "a parent bone index");
    bone.childrenBonesIndices = Integers(json["childrenBonesIndices"], "a child bone index");
    bone.isExposed = json["isExposed"].AsBool();
    return bone;
}

OssivarFrame ReadFrame(const Json& json) {
    OssivarFrame frame;
    // Both forms are read as they stand. A frame with only the compact lists gets its full
    // matrices later, from ExpandCompactFrames.
    frame.matrices = Matrices(json["matrices"], "a frame matrix");
    frame.smallMatrices = Matrices(json["smallMatrices"], "a compact frame matrix");
    frame.smallMatricesIndex = Integers(json["smallMatricesIndex"], "a compact bone index");
    frame.rootMotionDeltaPositionQ = Rotation(json["rootMotionDeltaPositionQ"], "a root motion direction");
    frame.rootMotionDeltaPositionL = Number(json["rootMotionDeltaPositionL"], 0, "a root motion length");
    frame.rootMotionDeltaRotation = Rotation(json["rootMotionDeltaRotation"], "a root motion turn");
    return frame;
}

// Clips are held by shared pointer because players keep the clip itself and compare these pointers
// to tell whether the same clip is asked for again.
std::shared_ptr<OssivarClip> ReadClip(const Json& json) {
    auto clip = std::make_shared<OssivarClip>();
    clip->name = json["name"].AsString();
    clip->length = Number(json["length"], 0, "a clip's length");
    // Zero or negative rates get through here and are refused later by the clip check in
    // OssivarAnimation::Fault.
    clip->fps = Integer(json["fps"], 30, "a clip's fps");
    clip->wrapMode = WrapModeOf(json["wrapMode"]);
    clip->pixelSegmentation = Integer(json["pixelSegmentation"], 0, "a clip's first pixel");
    clip->rootMotionEnabled = json["rootMotionEnabled"].AsBool();
    clip->individualDifferenceEnabled = json["individualDifferenceEnabled"].AsBool();
    clip->hasSpeedMultiplier = json["hasSpeedMultiplier"].AsBool();
    for (const Json& frame : json["frames"].Items())
        clip->frames.push_back(ReadFrame(frame));
    for (const Json& event : json["events"].Items()) {
        // [12, 3] raises event 3 on frame 12. The frame is not compared with the clip's length.
        if (!event.IsArray() || event.Size() != 2) throw FormatError("an event is [frameIndex, eventId]");
        clip->events.push_back(
            {Integer(event[size_t{0}], 0, "an event's frame"), Integer(event[size_t{1}], 0, "an event id")});
    }
    return clip;
}

}  // namespace

std::shared_ptr<OssivarAnimation> ReadOssivarAnimation(std::string_view text, const Engine::AssetLoadContext& context) {
    const Json json = Json::Parse(text);
    if (!json.IsObject()) throw FormatError("a baked animation is an object");
    auto anim = std::make_shared<OssivarAnimation>();
    anim->guid = json["guid"].AsString();
    // Resources are shared by guid, so animations with an empty one would all be taken for the
    // same model.
    if (anim->guid.empty()) throw FormatError("a baked animation needs a guid");
    for (const Json& bone : json["bones"].Items())
        anim->bones.push_back(ReadBone(bone));
    anim->rootBoneIndex = Integer(json["rootBoneIndex"], 0, "the root bone index");
    for (const Json& clip : json["clips"].Items()) {
        // The readers below do not know which clip they are in. Catching here turns "a clip's
        // length must be a finite number" into "clip 'Run': a clip's length must be a finite
        // number".
        try {
            anim->clips.push_back(ReadClip(clip));
        } catch (const FormatError& e) {
            throw FormatError(Engine::Format("clip '{0}': {1}", clip["name"].AsString(), e.what()));
        }
    }
    anim->bounds.center = Vector(json["bounds"]["center"], "the bounds' centre");
    anim->bounds.extents = Vector(json["bounds"]["extents"], "the bounds' extents");
    anim->textureWidth = Integer(json["textureWidth"], 0, "the texture width");
    anim->textureHeight = Integer(json["textureHeight"], 0, "the texture height");
    for (const Json& d : json["lodDistances"].Items())
        anim->lodDistances.push_back(Number(d, 0, "a detail distance"));
    for (const Json& mesh : json["lodMeshes"].Items()) {
        // The cast makes an asset of another type fail like a missing one, so the list holds no
        // null meshes and its order stays that of the bands.
        auto found = std::dynamic_pointer_cast<Engine::Mesh>(context.Find(mesh["asset"].AsString(), "mesh"));
        if (!found) throw FormatError(Engine::Format("no mesh '{0}' for a detail band", mesh["asset"].AsString()));
        anim->lodMeshes.push_back(std::move(found));
    }
    anim->sphereRadius = Number(json["sphereRadius"], 1, "the sphere radius");
    return anim;
}

void RegisterOssivarLoader() {
    // The initialiser of a function-local static runs once, even with concurrent first callers, so
    // repeated calls do not register the loader again.
    static const bool registered = [] {
        Engine::AssetLoaders::Register(
            "ossivaranim",
            [](Engine::ByteSpan bytes, const Engine::AssetLoadContext& context) -> std::shared_ptr<Engine::Asset> {
                return ReadOssivarAnimation(Engine::AsText(bytes), context);
            });
        Engine::AssetLoaders::RegisterExtension(".ossivar", "ossivaranim");
        return true;
    }();
    (void)registered;
}

}  // namespace Korvane
