#pragma once
/// The door to the Java side of the process: classes by their full name, objects, static and
/// instance calls with typed arguments and a declared result type, fields, and messages that the
/// Java side sends back to a named scene object. One bridge serves the process: the desktop
/// activity unless another is put in its place. Everything here runs on the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/bytes.h"
#include "core/error.h"

namespace Engine::Java {

/// The Java types that cross the bridge: void, boolean, int, long, double, String, byte[] and
/// long[] and any object.
enum class Type : uint8_t { Void, Boolean, Int, Long, Double, String, Bytes, LongArray, Object };

/// A call that the Java side does not offer with that argument list, or that failed there.
class JavaError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// An instance on the Java side; each side keeps its own state in a subclass.
struct Object {
    explicit Object(std::string javaClass) : className(std::move(javaClass)) {}
    virtual ~Object() = default;
    const std::string className;
};
using ObjectRef = std::shared_ptr<Object>;

/// One argument or result; the empty alternative is Java null.
using LongArray = std::vector<int64_t>;
using Value = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, Bytes, LongArray, ObjectRef>;

Type TypeOf(const Value& value);
std::string_view TypeName(Type type);
/// The method's argument list and result, as "name(String, int): boolean".
std::string Signature(std::string_view method, const std::vector<Value>& args, Type result);

class Bridge {
public:
    virtual ~Bridge() = default;
    virtual Value CallStatic(std::string_view className, std::string_view method, const std::vector<Value>& args,
                             Type result) = 0;
    virtual Value Call(const ObjectRef& target, std::string_view method, const std::vector<Value>& args,
                       Type result) = 0;
    virtual ObjectRef New(std::string_view className, const std::vector<Value>& args) = 0;
    virtual Value GetStatic(std::string_view className, std::string_view field, Type type) = 0;
    virtual Value Get(const ObjectRef& target, std::string_view field, Type type) = 0;
};

/// The bridge of this process, made on first use.
Bridge& Current();
/// Puts another bridge in place (a test's Java side); none restores the desktop activity.
void Replace(std::shared_ptr<Bridge> bridge);

/// How the Java side answers: the named method of the scene object of that name is called with
/// the text on the main thread, in a later frame. A missing object or method drops the message.
void SendMessage(std::string objectName, std::string method, std::string text);

/// The engine player's Java class and its static field holding the current activity.
inline constexpr std::string_view kPlayerClass = "com.korvane.player.KorvanePlayer";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";
/// The activity's field holding its engine player, whose "getView" is the drawing view.
inline constexpr std::string_view kPlayerObjectField = "korvanePlayer";

// Typed conversions -------------------------------------------------------------------------------

/// The Java type that a host result type declares.
template <class T>
constexpr Type TypeOf() {
    if constexpr (std::is_void_v<T>) {
        return Type::Void;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Type::Boolean;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return Type::Int;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return Type::Long;
    } else if constexpr (std::is_same_v<T, double>) {
        return Type::Double;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        return Type::String;
    } else if constexpr (std::is_same_v<T, Bytes>) {
        return Type::Bytes;
    } else if constexpr (std::is_same_v<T, LongArray>) {
        return Type::LongArray;
    } else {
        static_assert(std::is_same_v<T, ObjectRef>, "a Java result is a plain value, text, bytes or an object");
        return Type::Object;
    }
}

/// A result of the declared type; Java null becomes none, false, 0, the empty text or no object.
template <class R>
R As(Value value) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, std::optional<std::string>>) {
        if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
        return std::nullopt;
    } else {
        if (auto* v = std::get_if<R>(&value)) return std::move(*v);
        return R{};
    }
}

inline Value Arg(const char* text) { return std::string(text); }
inline Value Arg(std::string_view text) { return std::string(text); }
template <class T>
Value Arg(T&& value) {
    return Value(std::forward<T>(value));
}

/// A Java class by full name, with typed static calls.
class Class {
public:
    explicit Class(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) const {
        return As<R>(Current().CallStatic(name_, method, {Arg(std::forward<A>(args))...}, TypeOf<R>()));
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return As<R>(Current().GetStatic(name_, field, TypeOf<R>()));
    }
    template <class... A>
    ObjectRef New(A&&... args) const {
        return Current().New(name_, {Arg(std::forward<A>(args))...});
    }

private:
    std::string name_;
};

/// An instance call: the object must be there, or the call is an error to the caller.
template <class R = void, class... A>
R Call(const ObjectRef& target, std::string_view method, A&&... args) {
    if (!target) throw JavaError("Java call " + std::string(method) + " on a null object");
    return As<R>(Current().Call(target, method, {Arg(std::forward<A>(args))...}, TypeOf<R>()));
}

template <class R>
R Get(const ObjectRef& target, std::string_view field) {
    if (!target) throw JavaError("Java field " + std::string(field) + " of a null object");
    return As<R>(Current().Get(target, field, TypeOf<R>()));
}

/// The current activity, read from the engine player's class; none when there is none.
ObjectRef CurrentActivity();

}  // namespace Engine::Java
