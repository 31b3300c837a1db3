#pragma once
/// Settings: the fields of a class that object templates set and that instantiation copies. Each
/// setting records, in its member of the type registry, how to read its value from JSON, write it
/// back, and copy it from one object to another. `SettingValue<V>` gives those three for a value
/// type; plain numbers, texts, enumerations, vectors and colours, and lists of them, are covered
/// here, and higher layers specialise it for references to objects and assets.
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "core/json.h"
#include "core/math/color.h"
#include "core/math/vector.h"

namespace Engine::Script {

/// What reading, writing or copying a setting may need beyond the value: a template loader or an
/// instantiation derives from it and gives references their targets.
class SettingContext {
public:
    virtual ~SettingContext() = default;
};

/// How one setting is read, written and copied; `object` points to the class that declares it.
struct SettingOps {
    std::function<void(void* object, const Json& value, const SettingContext& context)> read;
    std::function<Json(const void* object, const SettingContext& context)> write;
    std::function<void(void* to, const void* from, const SettingContext& context)> copy;
};

template <class V>
struct SettingValue;

namespace Detail {
template <class V>
concept Numeric = (std::is_arithmetic_v<V> && !std::same_as<V, bool>) || std::is_enum_v<V>;

/// Vectors and colours: arrays of numbers, one a component.
template <class V>
concept Components = requires(V v) {
    v[0];
    V::Size;
}
|| std::same_as<V, Color>;

template <class V>
float* ComponentAt(V& v, int i) {
    if constexpr (std::same_as<V, Color>) {
        float* channels[] = {&v.r, &v.g, &v.b, &v.a};
        return channels[i];
    } else {
        return &v[i];
    }
}
template <class V>
constexpr int ComponentCount() {
    if constexpr (std::same_as<V, Color>) {
        return 4;
    } else {
        return V::Size;
    }
}
}  // namespace Detail

/// Values that copy as they are.
template <class V>
struct PlainSetting {
    static void Copy(V& to, const V& from, const SettingContext&) { to = from; }
};

template <>
struct SettingValue<bool> : PlainSetting<bool> {
    static void Read(bool& out, const Json& v, const SettingContext&) {
        if (!v.IsBool()) throw FormatError("expects true or false");
        out = v.AsBool();
    }
    static Json Write(const bool& v, const SettingContext&) { return Json(v); }
};

template <Detail::Numeric V>
struct SettingValue<V> : PlainSetting<V> {
    static void Read(V& out, const Json& v, const SettingContext&) {
        if (!v.IsNumber()) throw FormatError("expects a number");
        if constexpr (std::is_floating_point_v<V>) {
            out = static_cast<V>(v.AsDouble());
        } else {
            out = static_cast<V>(v.AsInt());
        }
    }
    static Json Write(const V& v, const SettingContext&) {
        if constexpr (std::is_floating_point_v<V>) {
            return Json(static_cast<double>(v));
        } else {
            return Json(static_cast<int64_t>(v));
        }
    }
};

template <>
struct SettingValue<std::string> : PlainSetting<std::string> {
    static void Read(std::string& out, const Json& v, const SettingContext&) {
        if (!v.IsString()) throw FormatError("expects a text");
        out = v.AsString();
    }
    static Json Write(const std::string& v, const SettingContext&) { return Json(v); }
};

template <Detail::Components V>
struct SettingValue<V> : PlainSetting<V> {
    static void Read(V& out, const Json& v, const SettingContext&) {
        constexpr int n = Detail::ComponentCount<V>();
        if (!v.IsArray() || v.Size() > n)
            throw FormatError("expects a list of up to " + std::to_string(n) + " numbers");
        for (int i = 0; i < static_cast<int>(v.Size()); ++i) {
            if (!v[i].IsNumber()) throw FormatError("expects numbers");
            *Detail::ComponentAt(out, i) = static_cast<float>(v[i].AsDouble());
        }
    }
    static Json Write(const V& v, const SettingContext&) {
        Json out = Json::MakeArray();
        V copy = v;
        for (int i = 0; i < Detail::ComponentCount<V>(); ++i)
            out.Push(Json(*Detail::ComponentAt(copy, i)));
        return out;
    }
};

template <class V>
struct SettingValue<std::vector<V>> {
    static void Read(std::vector<V>& out, const Json& v, const SettingContext& context) {
        if (!v.IsArray()) throw FormatError("expects a list");
        out.assign(v.Size(), V{});
        for (size_t i = 0; i < v.Size(); ++i)
            SettingValue<V>::Read(out[i], v[i], context);
    }
    static Json Write(const std::vector<V>& v, const SettingContext& context) {
        Json out = Json::MakeArray();
        for (const V& item : v)
            out.Push(SettingValue<V>::Write(item, context));
        return out;
    }
    static void Copy(std::vector<V>& to, const std::vector<V>& from, const SettingContext& context) {
        to.assign(from.size(), V{});
        for (size_t i = 0; i < from.size(); ++i)
            SettingValue<V>::Copy(to[i], from[i], context);
    }
};

/// The three operations of the field `field` of T.
template <class T, class V>
SettingOps MakeSettingOps(V T::*field) {
    return SettingOps{
        [field](void* object, const Json& value, const SettingContext& context) {
            SettingValue<V>::Read(static_cast<T*>(object)->*field, value, context);
        },
        [field](const void* object, const SettingContext& context) {
            return SettingValue<V>::Write(static_cast<const T*>(object)->*field, context);
        },
        [field](void* to, const void* from, const SettingContext& context) {
            SettingValue<V>::Copy(static_cast<T*>(to)->*field, static_cast<const T*>(from)->*field, context);
        },
    };
}

/// A setting reached through a getter and a setter, for values whose change the object must hear of.
template <class T, class G, class S>
SettingOps MakeSettingOps(G getter, S setter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    return SettingOps{
        [setter](void* object, const Json& value, const SettingContext& context) {
            V v{};
            SettingValue<V>::Read(v, value, context);
            std::invoke(setter, *static_cast<T*>(object), std::move(v));
        },
        [getter](const void* object, const SettingContext& context) {
            return SettingValue<V>::Write(std::invoke(getter, *static_cast<const T*>(object)), context);
        },
        [getter, setter](void* to, const void* from, const SettingContext& context) {
            V v{};
            SettingValue<V>::Copy(v, std::invoke(getter, *static_cast<const T*>(from)), context);
            std::invoke(setter, *static_cast<T*>(to), std::move(v));
        },
    };
}

}  // namespace Engine::Script
