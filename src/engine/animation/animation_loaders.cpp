/*
 * Turns JSON text into animation clips and animator controllers, and registers both readers with
 * the asset loaders. A text is parsed whole and then walked section by section; small helpers read
 * optional values with a fallback. Problems found on the way are thrown as FormatError, so no
 * half-filled asset is returned. Clips look up their sprites, and controllers their clips, through
 * the load context. A layer's states are all read before their transition targets are checked, so
 * a transition may name a state that comes later in the list.
 */
#include "engine/animation/animation_loaders.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/error.h"
#include "core/format.h"
#include "core/json.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_loaders.h"
#include "engine/render/sprite.h"

namespace Engine {

namespace {

// Null gives the fallback, an integer is taken as the enumerator's number, and other values are
// looked up by name in the enum's table. `what` only serves the error message, which quotes the
// value as it stands in the JSON.
template <NamedEnum E>
E EnumOf(const Json& value, E fallback, std::string_view what) {
    if (value.IsNull()) return fallback;
    if (value.IsInt()) return static_cast<E>(value.AsInt());
    const auto found = EnumTableOf<E>().ValueOf(value.AsString());
    if (!found) throw FormatError(Format("unknown {0} '{1}'", what, value.Dump()));
    return static_cast<E>(*found);
}

// The fallback covers null alone; a string or a bool in a number's place is an error, not a
// default.
float Number(const Json& value, float fallback, std::string_view what) {
    if (value.IsNull()) return fallback;
    if (!value.IsNumber()) throw FormatError(Format("{0} must be a number", what));
    const auto v = static_cast<float>(value.AsDouble());
    // Tested after the narrowing to float, so a double too large for a float, such as 1e300, is
    // refused along with infinity.
    if (!std::isfinite(v)) throw FormatError(Format("{0} must be finite", what));
    return v;
}

/// Keys are [time, value] or [time, value, inTangent, outTangent]; the curve's "interpolation"
/// ("constant", "linear", or "hermite" by default) fills the tangents of keys that give none.
AnimationCurve ReadCurve(const Json& curve) {
    const std::string interpolation = curve["interpolation"].AsString("hermite");
    if (interpolation != "constant" && interpolation != "linear" && interpolation != "hermite")
        throw FormatError(Format("unknown interpolation '{0}'", interpolation));
    // Keeps a key together with whether its tangents were written out, since sorting moves the
    // keys and the flag has to move with them.
    struct Read {
        Keyframe key;
        bool tangents;
    };
    std::vector<Read> keys;
    for (const Json& k : curve["keys"].Items()) {
        // Three entries are refused: the two tangents come together or not at all.
        if (!k.IsArray() || (k.Size() != 2 && k.Size() != 4))
            throw FormatError("a key is [time, value] or [time, value, in, out]");
        Read read{Keyframe(Number(k[size_t{0}], 0, "a key's time"), Number(k[size_t{1}], 0, "a key's value")),
                  k.Size() == 4};
        if (read.tangents) {
            read.key.inTangent = Number(k[size_t{2}], 0, "a tangent");
            read.key.outTangent = Number(k[size_t{3}], 0, "a tangent");
        }
        keys.push_back(read);
    }
    // The stable sort keeps keys of equal time in document order and unique keeps the first of
    // each run, so of [1, 5] and [1, 9] the key with value 5 stays.
    std::stable_sort(keys.begin(), keys.end(), [](const Read& a, const Read& b) { return a.key.time < b.key.time; });
    const auto repeated =
        std::unique(keys.begin(), keys.end(), [](const Read& a, const Read& b) { return a.key.time == b.key.time; });
    keys.erase(repeated, keys.end());
    // Relies on the removal of repeated times above; two different keys of equal time would divide
    // by zero here.
    const auto slope = [&](size_t a, size_t b) {
        return (keys[b].key.value - keys[a].key.value) / (keys[b].key.time - keys[a].key.time);
    };
    std::vector<Keyframe> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe key = keys[i].key;
        if (!keys[i].tangents) {
            if (interpolation == "constant") {
                // A document can't write this tangent itself, as Number refuses infinite values;
                // "constant" is how it asks for one.
                key.inTangent = key.outTangent = std::numeric_limits<float>::infinity();
            } else if (interpolation == "linear") {
                // Each side takes the slope of its own segment, so a corner gets two different
                // tangents. Keys (0, 0), (1, 2), (3, 2) give the middle one 2 going in and 0 going
                // out. The outer sides of the first and last key have no segment and get 0.
                key.inTangent = i > 0 ? slope(i - 1, i) : 0;
                key.outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0;
            } else if (keys.size() > 1) {
                // Hermite keys without tangents pass smoothly through their neighbours' line.
                const size_t before = i > 0 ? i - 1 : i;
                // At either end the key stands in for its missing neighbour, which makes the slope
                // one-sided. Keys (0, 0), (1, 2), (3, 3) get 2, then (3 - 0) / (3 - 0) = 1, then
                // 0.5. A lone key would have itself on both sides and give 0 / 0, hence the size
                // test above.
                const size_t after = i + 1 < keys.size() ? i + 1 : i;
                key.inTangent = key.outTangent = slope(before, after);
            }
        }
        out.push_back(key);
    }
    return AnimationCurve(std::move(out));
}

AnimatorTransition ReadTransition(const Json& t) {
    AnimatorTransition transition;
    transition.destination = t["to"].AsString();
    if (transition.destination.empty()) throw FormatError("a transition needs \"to\"");
    // The presence of the key, not its value, switches the exit time on. Without it exitTime still
    // reads 1, but the animator looks at it only when hasExitTime is set.
    transition.hasExitTime = t.Contains("exitTime");
    transition.exitTime = Number(t["exitTime"], 1, "exitTime");
    // Negative durations become 0, which the animator treats as an immediate switch.
    transition.duration = std::max(0.0f, Number(t["duration"], 0, "duration"));
    // By default the duration is in seconds. With false it is a fraction of the length of the
    // state being left, worked out when the transition fires.
    transition.hasFixedDuration = t["fixedDuration"].AsBool(true);
    transition.offset = Number(t["offset"], 0, "offset");
    for (const Json& c : t["conditions"].Items()) {
        AnimatorCondition condition;
        condition.mode = EnumOf(c["mode"], AnimatorConditionMode::If, "condition mode");
        condition.parameter = c["parameter"].AsString();
        condition.threshold = Number(c["threshold"], 0, "threshold");
        transition.conditions.push_back(std::move(condition));
    }
    return transition;
}

// A state may go without a clip, so null gives an empty pointer. A path that is given has to
// resolve: the cast yields null both when nothing is found and when the asset is of another type,
// and either one throws.
std::shared_ptr<AnimationClip> ClipAt(const Json& value, const AssetLoadContext& context) {
    if (value.IsNull()) return nullptr;
    const std::string& path = value.AsString();
    auto clip = std::dynamic_pointer_cast<AnimationClip>(context.Find(path, "animclip"));
    if (!clip) throw FormatError(Format("no clip '{0}'", path));
    return clip;
}

}  // namespace

std::shared_ptr<AnimationClip> ReadAnimationClip(std::string_view text, const AssetLoadContext& context) {
    const Json root = Json::Parse(text);
    if (!root.IsObject()) throw FormatError("a clip is a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName(context.name);
    // Rates below 1, zero and negative ones included, are raised to 1.
    clip->frameRate = std::max(1.0f, Number(root["frameRate"], 30, "frameRate"));
    clip->wrapMode = EnumOf(root["wrapMode"], WrapMode::Once, "wrap mode");
    for (const Json& s : root["sprites"].Items()) {
        auto sprite = std::dynamic_pointer_cast<Sprite>(context.Find(s.AsString(), "sprite"));
        // One missing sprite fails the whole clip instead of leaving an empty entry in its list.
        if (!sprite) throw FormatError(Format("no sprite '{0}'", s.AsString()));
        clip->sprites.push_back(std::move(sprite));
    }
    for (const Json& c : root["curves"].Items()) {
        const auto property = EnumOf(c["property"], ClipProperty::PositionX, "clip property");
        clip->SetCurve(c["path"].AsString(), property, ReadCurve(c), c["key"].AsString());
    }
    for (const Json& e : root["events"].Items())
        clip->AddEvent(AnimationEvent{Number(e["time"], 0, "an event's time"), e["function"].AsString(),
                                      e["parameter"].AsString()});
    return clip;
}

std::shared_ptr<AnimatorController> ReadAnimatorController(std::string_view text, const AssetLoadContext& context) {
    const Json root = Json::Parse(text);
    if (!root.IsObject()) throw FormatError("a controller is a JSON object");
    auto controller = std::make_shared<AnimatorController>();
    controller->SetName(context.name);
    for (const Json& p : root["parameters"].Items()) {
        AnimatorControllerParameter parameter;
        parameter.name = p["name"].AsString();
        parameter.type = EnumOf(p["type"], AnimatorControllerParameterType::Float, "parameter type");
        // Number would refuse a bool, so a bool default is swapped for null and the float reads 0;
        // the bool itself is picked up by AsBool below. The integer default is the float cut
        // towards zero: 2.7 gives 2 and -2.7 gives -2.
        parameter.defaultFloat = Number(p["default"].IsBool() ? Json() : p["default"], 0, "default");
        parameter.defaultInt = static_cast<int32_t>(parameter.defaultFloat);
        parameter.defaultBool = p["default"].AsBool(false);
        controller->parameters.push_back(std::move(parameter));
    }
    for (const Json& l : root["layers"].Items()) {
        AnimatorControllerLayer layer;
        layer.name = l["name"].AsString("Base Layer");
        // Rebind uses this weight from the second layer on; the base layer runs at 1 whatever is
        // written here.
        layer.defaultWeight = std::clamp(Number(l["weight"], 1, "weight"), 0.0f, 1.0f);
        layer.defaultState = l["default"].AsString();
        for (const Json& s : l["states"].Items()) {
            AnimatorState state;
            state.name = s["name"].AsString();
            if (state.name.empty()) throw FormatError("a state needs a name");
            state.tag = s["tag"].AsString();
            state.motion = ClipAt(s["clip"], context);
            state.speed = Number(s["speed"], 1, "speed");
            for (const Json& t : s["transitions"].Items())
                state.transitions.push_back(ReadTransition(t));
            layer.states.push_back(std::move(state));
        }
        for (const Json& t : l["anyState"].Items())
            layer.anyStateTransitions.push_back(ReadTransition(t));
        // Looks only among the states of this layer, so a state's transition can't lead into
        // another layer.
        for (const AnimatorState& state : layer.states) {
            for (const AnimatorTransition& t : state.transitions) {
                if (layer.FindState(AnimatorHash(t.destination)) < 0)
                    throw FormatError(Format("the state {0} leads to no state {1}", state.name, t.destination));
            }
        }
        controller->layers.push_back(std::move(layer));
    }
    if (controller->layers.empty()) throw FormatError("a controller needs a layer");
    return controller;
}

void RegisterAnimationLoaders() {
    // The initializer of a function-local static runs on the first call only, even with several
    // threads, so later calls register nothing again.
    static const bool registered = [] {
        AssetLoaders::Register("animclip",
                               [](ByteSpan bytes, const AssetLoadContext& context) -> std::shared_ptr<Asset> {
                                   return ReadAnimationClip(AsText(bytes), context);
                               });
        AssetLoaders::Register("animcontroller",
                               [](ByteSpan bytes, const AssetLoadContext& context) -> std::shared_ptr<Asset> {
                                   return ReadAnimatorController(AsText(bytes), context);
                               });
        // Ties file extensions to the asset kinds registered above; the kind strings have to match
        // on both sides, and ClipAt asks for "animclip" too.
        AssetLoaders::RegisterExtension(".anim", "animclip");
        AssetLoaders::RegisterExtension(".controller", "animcontroller");
        return true;
    }();
    (void)registered;
}

}  // namespace Engine
