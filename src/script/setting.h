#pragma once
/// Settings: the fields of a class that object templates set and that instantiation copies. Each
/// setting records, in its member of the type registry, how to read its value from JSON and copy it
/// from one object to another. `SettingValue<V>` gives those two for a value type; plain numbers, texts, enumerations,
/// vectors and colours, and lists of them, are covered here, and higher layers specialise it for references to objects
/// and assets.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "core/json.h"
#include "core/math/color.h"
#include "core/math/vector.h"
#include "script/erased.h"

namespace Engine::Script {

struct ClassInfo;

/// What reading, writing or copying a setting may need beyond the value: a template loader or an
/// instantiation derives from it and gives references their targets.
class SettingContext {
public:
    virtual ~SettingContext() = default;
};

/// How the settings of one kind are read and copied, through `access`: the field, or the getter
/// and setter, of the setting. One constant for each instantiation.
struct SettingKind {
    void (*read)(const void* access, void* object, const Json& value, const SettingContext& context) = nullptr;
    void (*copy)(const void* access, void* to, const void* from, const SettingContext& context) = nullptr;
    void* (*copyAccess)(const void* access) = nullptr;
    void (*destroyAccess)(void* access) = nullptr;
};

/// How one setting is read and copied; `object` points to the class that declares it.
struct SettingOps {
    const SettingKind* kind = nullptr;
    std::shared_ptr<void> access;

    void Read(void* object, const Json& value, const SettingContext& context) const {
        kind->read(access.get(), object, value, context);
    }
    void Copy(void* to, const void* from, const SettingContext& context) const {
        kind->copy(access.get(), to, from, context);
    }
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
};

template <>
struct SettingValue<std::string> : PlainSetting<std::string> {
    static void Read(std::string& out, const Json& v, const SettingContext&) {
        if (!v.IsString()) throw FormatError("expects a text");
        out = v.AsString();
    }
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
};

template <class V>
struct SettingValue<std::vector<V>> {
    static void Read(std::vector<V>& out, const Json& v, const SettingContext& context) {
        if (!v.IsArray()) throw FormatError("expects a list");
        out.assign(v.Size(), V{});
        for (size_t i = 0; i < v.Size(); ++i)
            SettingValue<V>::Read(out[i], v[i], context);
    }
    static void Copy(std::vector<V>& to, const std::vector<V>& from, const SettingContext& context) {
        to.assign(from.size(), V{});
        for (size_t i = 0; i < from.size(); ++i)
            SettingValue<V>::Copy(to[i], from[i], context);
    }
};

namespace Detail {

template <class T, class V>
struct FieldSetting {
    using Access = V T::*;
    static void Read(const void* access, void* object, const Json& value, const SettingContext& context) {
        SettingValue<V>::Read(static_cast<T*>(object)->*(*static_cast<const Access*>(access)), value, context);
    }
    static void Copy(const void* access, void* to, const void* from, const SettingContext& context) {
        const Access field = *static_cast<const Access*>(access);
        SettingValue<V>::Copy(static_cast<T*>(to)->*field, static_cast<const T*>(from)->*field, context);
    }
    static constexpr SettingKind kKind{&Read, &Copy, &CopyErased<Access>, &DeleteErased<Access>};
};

/// A setting reached through a getter and a setter.
template <class T, class G, class S>
struct AccessorSetting {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    struct Access {
        G getter;
        S setter;
    };
    static void Read(const void* access, void* object, const Json& value, const SettingContext& context) {
        const auto& a = *static_cast<const Access*>(access);
        V v{};
        SettingValue<V>::Read(v, value, context);
        std::invoke(a.setter, *static_cast<T*>(object), std::move(v));
    }
    static void Copy(const void* access, void* to, const void* from, const SettingContext& context) {
        const auto& a = *static_cast<const Access*>(access);
        V v{};
        SettingValue<V>::Copy(v, std::invoke(a.getter, *static_cast<const T*>(from)), context);
        std::invoke(a.setter, *static_cast<T*>(to), std::move(v));
    }
    static constexpr SettingKind kKind{&Read, &Copy, &CopyErased<Access>, &DeleteErased<Access>};
};

/// Makes the last declared member of `info` a setting of that kind, reached through a copy of `access`.
void MarkSetting(ClassInfo& info, const SettingKind& kind, const void* access);

}  // namespace Detail

}  // namespace Engine::Script
