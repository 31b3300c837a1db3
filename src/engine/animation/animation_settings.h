/*
 * Teaches the script settings reader to fill particle modules, ranges, curves and gradients from
 * JSON. A type with a Described table is read generically: its pairs are visited in order, and
 * each member found in the object is handed to the SettingValue of the member's own type, so one
 * reader can call another. Ranges, curves and gradients have hand-written readers because their
 * JSON isn't an object of members. A failure travels up as FormatError and gains the member's name
 * on the way. Code that reads one of these types has to see its specialization before first using
 * SettingValue for it.
 */
#pragma once
/// How templates and scenes write the settings of the animation components: curves as lists of
/// keys, gradients as colour and alpha keys, ranges as a number or [min, max], and the particle
/// modules as objects of their members (any member may be left out). Included by the bindings.
#include <string_view>
#include <tuple>
#include <utility>

#include "core/error.h"
#include "core/math/curve.h"
#include "engine/animation/gradient.h"
#include "engine/animation/particle_system.h"
#include "script/setting.h"

namespace Engine::Script {

/// A value record that is read member by member: Described<T>::fields lists (name, member) pairs.
template <class T>
struct Described;

// The constraint picks this reader for types whose Described specialization has `fields`. The
// primary Described is only declared, so for other types the test is simply false and not a
// compile error.
template <class T>
requires requires { Described<T>::fields; }
struct SettingValue<T> : PlainSetting<T> {
    static void Read(T& out, const Json& v, const SettingContext& context) {
        if (!v.IsObject()) throw FormatError("expects an object");
        // The comma fold calls ReadOne once per pair, in table order. `out` is changed in place,
        // so members read before a failing one keep their new values. Lookups go from the table to
        // the object; a JSON name without a pair is never asked for.
        std::apply([&](const auto&... field) { (ReadOne(out, v, field, context), ...); }, Described<T>::fields);
    }

private:
    template <class Field>
    static void ReadOne(T& out, const Json& v, const Field& field, const SettingContext& context) {
        const Json* member = v.Find(field.first);
        // Returns before any write, so a member left out keeps whatever `out` already held.
        if (!member) return;
        try {
            // Reaching through the member pointer gives a reference; stripping it leaves the plain
            // type that selects the reader. A member of type MinMax thus lands in the MinMax
            // reader below.
            SettingValue<std::remove_cvref_t<decltype(out.*field.second)>>::Read(out.*field.second, *member, context);
        } catch (const FormatError& e) {
            // Each level puts its own name in front, so an error two levels down reads like
            // "outer: inner: expects an object".
            throw FormatError(std::string(field.first) + ": " + e.what());
        }
    }
};

// A bare number goes to the one-value constructor and a pair to the two-value one, in the order
// written: [5, 2] is passed on as 5 and 2, not swapped.
template <>
struct SettingValue<MinMax> : PlainSetting<MinMax> {
    static void Read(MinMax& out, const Json& v, const SettingContext&) {
        if (v.IsNumber()) {
            out = MinMax(static_cast<float>(v.AsDouble()));
        } else if (v.IsArray() && v.Size() == 2 && v[size_t{0}].IsNumber() && v[size_t{1}].IsNumber()) {
            out = MinMax(static_cast<float>(v[size_t{0}].AsDouble()), static_cast<float>(v[size_t{1}].AsDouble()));
        } else {
            throw FormatError("expects a number or [min, max]");
        }
    }
};

/// [[time, value], [time, value, inTangent, outTangent], ...]
template <>
struct SettingValue<AnimationCurve> : PlainSetting<AnimationCurve> {
    // Simpler than the curve reader for clips: keys are handed over in the order written and no
    // tangents are worked out, so a key of two entries keeps those its Keyframe constructor gave
    // it. The list is built apart from `out`, so a malformed key leaves the old curve in place.
    static void Read(AnimationCurve& out, const Json& v, const SettingContext&) {
        if (!v.IsArray()) throw FormatError("expects a list of keys");
        std::vector<Keyframe> keys;
        for (const Json& k : v.Items()) {
            if (!k.IsArray() || (k.Size() != 2 && k.Size() != 4))
                throw FormatError("a key is [time, value] or [time, value, in, out]");
            Keyframe key(static_cast<float>(k[size_t{0}].AsDouble()), static_cast<float>(k[size_t{1}].AsDouble()));
            if (k.Size() == 4) {
                key.inTangent = static_cast<float>(k[size_t{2}].AsDouble());
                key.outTangent = static_cast<float>(k[size_t{3}].AsDouble());
            }
            keys.push_back(key);
        }
        out.SetKeys(std::move(keys));
    }
};

/// {"colors": [[time, r, g, b], ...], "alphas": [[time, a], ...], "mode": "Blend"}
template <>
struct SettingValue<Gradient> : PlainSetting<Gradient> {
    // Both key lists are complete before SetKeys is called, so a malformed key leaves the gradient
    // as it was.
    static void Read(Gradient& out, const Json& v, const SettingContext& context) {
        if (!v.IsObject()) throw FormatError("expects {\"colors\": [...], \"alphas\": [...]}");
        std::vector<GradientColorKey> colours;
        for (const Json& k : v["colors"].Items()) {
            if (!k.IsArray() || k.Size() != 4) throw FormatError("a colour key is [time, r, g, b]");
            const auto f = [&](size_t i) { return static_cast<float>(k[i].AsDouble()); };
            // Time comes first in the JSON but last in the key, so [0.5, 1, 0, 0] becomes Color(1,
            // 0, 0, 1) at time 0.5. The colour's own alpha is fixed at 1, since alpha has its
            // separate list of keys.
            colours.push_back({Color(f(1), f(2), f(3), 1), f(0)});
        }
        std::vector<GradientAlphaKey> alphas;
        for (const Json& k : v["alphas"].Items()) {
            if (!k.IsArray() || k.Size() != 2) throw FormatError("an alpha key is [time, alpha]");
            // The same swap of time and value: [0.25, 1] is stored as alpha 1 at time 0.25.
            alphas.push_back(
                {static_cast<float>(k[size_t{1}].AsDouble()), static_cast<float>(k[size_t{0}].AsDouble())});
        }
        out.SetKeys(std::move(colours), std::move(alphas));
        // Without "mode" the gradient keeps the mode it had. The keys are already replaced by now,
        // so a bad mode throws with the new keys in place.
        if (const Json* mode = v.Find("mode")) SettingValue<GradientMode>::Read(out.mode, *mode, context);
    }
};

// Each string is the name written in the JSON and each pointer says where its value goes. As
// static constexpr members are implicitly inline, the table can sit in a header that several
// sources include.
template <>
struct Described<ParticleBurst> {
    static constexpr auto fields =
        std::make_tuple(std::pair{"time", &ParticleBurst::time}, std::pair{"count", &ParticleBurst::count},
                        std::pair{"cycles", &ParticleBurst::cycles}, std::pair{"interval", &ParticleBurst::interval});
};

template <>
struct Described<ParticleSystem::MainModule> {
    using M = ParticleSystem::MainModule;
    // A new member of the module needs a pair here before JSON can set it. The order matters only
    // when several members are bad: the first one listed is the one reported.
    static constexpr auto fields = std::make_tuple(
        std::pair{"duration", &M::duration}, std::pair{"loop", &M::loop}, std::pair{"startDelay", &M::startDelay},
        std::pair{"startLifetime", &M::startLifetime}, std::pair{"startSpeed", &M::startSpeed},
        std::pair{"startSize", &M::startSize}, std::pair{"startRotation", &M::startRotation},
        std::pair{"startColor", &M::startColor}, std::pair{"gravityModifier", &M::gravityModifier},
        std::pair{"simulationSpace", &M::simulationSpace}, std::pair{"simulationSpeed", &M::simulationSpeed},
        std::pair{"playOnAwake", &M::playOnAwake}, std::pair{"maxParticles", &M::maxParticles});
};

template <>
struct Described<ParticleSystem::EmissionModule> {
    using M = ParticleSystem::EmissionModule;
    static constexpr auto fields =
        std::make_tuple(std::pair{"enabled", &M::enabled}, std::pair{"rateOverTime", &M::rateOverTime},
                        std::pair{"bursts", &M::bursts});
};

// The members are independent of one another here: choosing another shapeType resets neither
// radius nor angle.
template <>
struct Described<ParticleSystem::ShapeModule> {
    using M = ParticleSystem::ShapeModule;
    static constexpr auto fields =
        std::make_tuple(std::pair{"enabled", &M::enabled}, std::pair{"shapeType", &M::shapeType},
                        std::pair{"radius", &M::radius}, std::pair{"angle", &M::angle}, std::pair{"scale", &M::scale});
};

// `enabled` is a member like the rest, so writing "color" alone leaves it as it was; naming the
// module's other settings doesn't switch it on.
template <>
struct Described<ParticleSystem::ColorOverLifetimeModule> {
    using M = ParticleSystem::ColorOverLifetimeModule;
    static constexpr auto fields = std::make_tuple(std::pair{"enabled", &M::enabled}, std::pair{"color", &M::color});
};

template <>
struct Described<ParticleSystem::SizeOverLifetimeModule> {
    using M = ParticleSystem::SizeOverLifetimeModule;
    static constexpr auto fields = std::make_tuple(std::pair{"enabled", &M::enabled}, std::pair{"size", &M::size});
};

}  // namespace Engine::Script
