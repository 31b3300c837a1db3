#pragma once
/// The type registry: each host class that scripts see is declared here once, in its folder's
/// bindings.cpp, and that one declaration serves scripts, templates, calls by name and type lookup.
///
///     types.Class<MarchLine, Engine::Component>("Korvane.MarchLine")
///         .Setting("marchLine", &MarchLine::marchLine)   // read from templates, visible to scripts
///         .Method("BeginMove", &MarchLine::BeginMove)
///         .Method("StopMove", &MarchLine::StopMove);
///
/// The registry itself holds only descriptions; script/install.cpp turns them into metatables when
/// an environment first meets a class.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/enum.h"
#include "core/handle.h"

struct lua_State;

namespace Engine::Script {

struct ClassInfo;
struct SettingOps;
class Types;

/// How the objects of a box are held: shared plain objects, scene objects and components by
/// handle, and values copied into the box.
enum class HoldKind : uint8_t { Shared, Handle, Value };

/// One bound callable: a method, static function, constructor, getter or setter. `raw` reads its
/// arguments from the Lua stack and pushes its results; `match` tells whether the arguments at
/// the stack fit, for choosing among overloads. `raw` is called only through `CallRaw`, which turns
/// a host exception into a Lua error that names the member.
struct Callable {
    using Raw = int (*)(lua_State* L, const Callable* self);
    using Match = bool (*)(lua_State* L, int first, int count);
    using ByName = void (*)(void* object, const Callable* self, std::string_view argument);

    std::string name;  // "Korvane.Main.SetData", for error messages
    Raw raw = nullptr;
    Match match = nullptr;
    std::shared_ptr<void> data;  // the bound C++ callable
    int minArgs = 0;             // Lua arguments, self included for instance members
    int maxArgs = 0;
    int first = 1;  // the stack index of the first argument of a static callable
    /// For methods that take nothing or one text: calls them from the host by name, without Lua
    /// (delayed calls and messages by name). `object` points to the declaring class.
    ByName byName = nullptr;
    /// The bound function's C++ type (a lambda's as the plain function of its call), from which the
    /// script reference shows its parameters and results.
    const std::type_info* signature = nullptr;
};

enum class MemberKind : uint8_t { Method, Property, Event, Container };

/// Calls a callable's `raw` as a member of Lua: sets the member that argument errors name, and turns
/// a std::exception into a Lua error "Name: message". Lua's own errors pass through.
int CallRaw(lua_State* L, const Callable* callable);

struct Member {
    std::string name;
    MemberKind kind = MemberKind::Method;
    bool isStatic = false;
    bool serialized = false;                           // a setting: read from templates and copied with them
    std::shared_ptr<const SettingOps> setting;         // how a setting is read, written and copied
    std::vector<std::shared_ptr<Callable>> overloads;  // methods; several for overloads
    std::shared_ptr<Callable> getter;                  // properties, events and containers
    std::shared_ptr<Callable> setter;                  // writable properties
};

/// The description of one class.
struct ClassInfo {
    std::string fullName;  // "Korvane.Main": the Lua path; "::" of C++ becomes "."
    std::string shortName;
    const std::type_info* type = nullptr;
    int id = 0;
    HoldKind hold = HoldKind::Shared;
    const ClassInfo* base = nullptr;
    int depth = 0;
    /// ancestors[d] is the ancestor at depth d (ancestors[depth] is this class); offsets[d] is the
    /// byte offset that turns a pointer to this class into one to that ancestor.
    std::vector<const ClassInfo*> ancestors;
    std::vector<std::ptrdiff_t> offsets;

    std::vector<Member> members;  // instance and static members, in declaration order
    std::vector<std::shared_ptr<Callable>> constructors;
    std::vector<Member> metamethods;  // "__add", "__eq", ...: a name declared twice is an overload

    // Value boxes
    size_t valueSize = 0;
    size_t valueAlign = alignof(std::max_align_t);
    void (*copyValue)(void* to, const void* from) = nullptr;
    void (*destroyValue)(void* value) = nullptr;
    /// Whether a value's bytes are the whole value (no owned memory behind pointers).
    bool trivialValue = false;
    /// Text of an object, for tostring.
    std::string (*describe)(const void* object) = nullptr;
    /// For shared objects that can end before their last owner lets go (an unloaded asset):
    /// false once the object counts as destroyed. `object` points to this class.
    bool (*alive)(const void* object) = nullptr;

    /// Data that higher layers attach to a class (such as how to make it as a component), by key.
    std::vector<std::pair<const void*, std::shared_ptr<void>>> extensions;

    bool IsA(const ClassInfo* other) const {
        return other && other->depth <= depth && ancestors[static_cast<size_t>(other->depth)] == other;
    }
    /// The pointer to `object` (of this class) as one to `ancestor`.
    void* Upcast(void* object, const ClassInfo* ancestor) const {
        return static_cast<char*>(object) + offsets[static_cast<size_t>(ancestor->depth)];
    }
    /// The method of that name callable from the host with no argument or one text, and the class
    /// that declares it; none when there is none.
    std::pair<const Callable*, const ClassInfo*> FindCallableByName(std::string_view name) const;
    template <class X>
    X* Extension(const void* key) const {
        for (const auto& [k, v] : extensions) {
            if (k == key) return static_cast<X*>(v.get());
        }
        return base ? base->Extension<X>(key) : nullptr;
    }
};

struct EnumInfo {
    std::string fullName;
    const EnumTable* table = nullptr;
    const std::type_info* type = nullptr;  // for the script reference
};

template <class T>
class ClassBuilder;

/// The process's registry of classes and enumerations.
class Types {
public:
    /// The registry that environments use unless told otherwise. Bindings are added to it by the
    /// host's start-up, before the first environment is made.
    static Types& Global();

    Types() = default;
    Types(const Types&) = delete;
    Types& operator=(const Types&) = delete;

    /// Declares a class held by shared pointer (or by handle when it is a scene object or
    /// component). `Base` must be declared first; `void` for none.
    template <class T, class Base = void>
    ClassBuilder<T> Class(std::string_view fullName);
    /// Declares a class whose instances are copied into the script's value, such as a vector.
    template <class T>
    ClassBuilder<T> Value(std::string_view fullName);
    template <NamedEnum E>
    void Enum(std::string_view fullName) {
        AddEnum(fullName, &EnumTableOf<E>(), typeid(E));
    }

    const ClassInfo* Find(std::string_view fullName) const;
    const ClassInfo* Find(const std::type_info& type) const;
    const EnumInfo* FindEnum(std::string_view fullName) const;
    /// Whether the name is a namespace that holds classes ("Korvane", "Korvane.UnionLand3").
    bool IsNamespace(std::string_view fullName) const;

    const std::vector<std::unique_ptr<ClassInfo>>& Classes() const { return classes_; }
    const std::vector<std::unique_ptr<EnumInfo>>& Enums() const { return enums_; }
    /// The first segments of every declared name: the globals that environments open.
    std::vector<std::string> Roots() const;

    /// The class of T, declared in the global registry; none when it was never declared.
    template <class T>
    static const ClassInfo* Of() {
        static const ClassInfo* info = nullptr;
        if (!info) info = Global().Find(typeid(T));
        return info;
    }

    ClassInfo& AddClass(std::string_view fullName, const std::type_info& type, HoldKind hold, const ClassInfo* base,
                        std::ptrdiff_t baseOffset);
    void AddEnum(std::string_view fullName, const EnumTable* table, const std::type_info& type);

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
    std::unordered_map<std::string, ClassInfo*> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
    std::unordered_map<std::string, EnumInfo*> enumsByName_;
    std::unordered_map<std::string, int> namespaces_;
};

}  // namespace Engine::Script
