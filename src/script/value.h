#pragma once
/// What the host holds of a Lua environment: references to its tables and functions, and plain
/// values. A reference keeps its value alive in the environment's registry; once the environment is
/// disposed every reference is inert (reads give nil, calls do nothing).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/error.h"

struct lua_State;

namespace Engine::Script {

class LuaEnv;
class Value;

/// A Lua error that reached the host: its message, and the Lua traceback where it was raised.
class LuaError : public Error {
public:
    LuaError(std::string message, std::string traceback)
        : Error(traceback.empty() ? message : message + "\n" + traceback),
          message_(std::move(message)),
          traceback_(std::move(traceback)) {}
    const std::string& Message() const { return message_; }
    const std::string& Traceback() const { return traceback_; }

private:
    std::string message_;
    std::string traceback_;
};

namespace Detail {
/// The part of an environment that references keep: it outlives the environment's close, so a
/// reference can tell that its state is gone.
struct EnvCore {
    lua_State* L = nullptr;  // the main thread's state; none once closed
    LuaEnv* env = nullptr;
    bool disposed = false;
    int depth = 0;  // host calls into this state that are running
};
using EnvHandle = std::shared_ptr<EnvCore>;
}  // namespace Detail

/// A registry reference to one Lua value (a table, a function, a userdata).
class LuaRef {
public:
    LuaRef() = default;
    /// References the value at `index` of `L`'s stack.
    LuaRef(const Detail::EnvHandle& env, lua_State* L, int index);
    LuaRef(const LuaRef& other);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(const LuaRef& other);
    LuaRef& operator=(LuaRef&& other) noexcept;
    ~LuaRef();

    /// Whether it refers to a value of a live environment.
    bool Valid() const;
    explicit operator bool() const { return Valid(); }
    /// Pushes the value onto the environment's main stack (nil when inert); returns that state.
    lua_State* Push() const;
    /// Pushes onto a given stack of the same environment.
    void PushTo(lua_State* L) const;
    /// Drops the reference now.
    void Dispose();
    const Detail::EnvHandle& Env() const { return env_; }
    /// The registry index, for hot paths that push the value themselves after checking the
    /// environment once.
    int Reference() const { return ref_; }
    /// The Lua identity of the value (lua_topointer), for comparisons.
    const void* Identity() const { return identity_; }
    bool operator==(const LuaRef& other) const { return identity_ == other.identity_ && env_ == other.env_; }

protected:
    Detail::EnvHandle env_;
    int ref_ = -2;  // LUA_NOREF
    const void* identity_ = nullptr;
};

/// A Lua table held by the host.
class LuaTable : public LuaRef {
public:
    using LuaRef::LuaRef;
    LuaTable() = default;
    explicit LuaTable(LuaRef ref) : LuaRef(std::move(ref)) {}

    /// The value under a key, through the table's metatable like ordinary Lua indexing.
    Value Get(std::string_view key) const;
    Value Get(int64_t index) const;
    /// A value by dotted path ("a.b.c"); nil when a step is missing.
    Value GetPath(std::string_view path) const;
    void Set(std::string_view key, const Value& value) const;
    void Set(int64_t index, const Value& value) const;
    int64_t Length() const;
};

/// A Lua function held by the host. Calling an inert function does nothing.
class LuaFunction : public LuaRef {
public:
    using LuaRef::LuaRef;
    LuaFunction() = default;
    explicit LuaFunction(LuaRef ref) : LuaRef(std::move(ref)) {}

    /// Calls with the arguments and returns every result; a Lua error is thrown as LuaError.
    std::vector<Value> Call(const std::vector<Value>& args) const;
};

/// A plain Lua value, or a reference for the kinds that live in the environment.
class Value {
public:
    enum class Type : uint8_t { Nil, Boolean, Integer, Number, String, Table, Function, Other };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : v_(v) {}
    Value(int v) : v_(static_cast<int64_t>(v)) {}
    Value(int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(LuaTable v) : v_(std::move(v)) {}
    Value(LuaFunction v) : v_(std::move(v)) {}
    explicit Value(LuaRef other) : v_(std::move(other)) {}

    /// Reads the value at `index`; tables, functions and userdata become references.
    static Value FromStack(const Detail::EnvHandle& env, lua_State* L, int index);
    /// Pushes it; references of another environment push nil.
    void Push(lua_State* L) const;

    Type GetType() const { return static_cast<Type>(v_.index()); }
    bool IsNil() const { return GetType() == Type::Nil; }
    bool IsTable() const { return GetType() == Type::Table; }
    bool IsFunction() const { return GetType() == Type::Function; }
    bool AsBool() const;  // Lua truth: false only for nil and false
    int64_t AsInteger(int64_t fallback = 0) const;
    double AsNumber(double fallback = 0) const;
    std::string AsString() const;  // strings, and numbers in their Lua text form; else empty
    LuaTable AsTable() const;
    LuaFunction AsFunction() const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, LuaTable, LuaFunction, LuaRef> v_;
};

}  // namespace Engine::Script
