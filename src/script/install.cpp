#include "script/install.h"

#include <lua.hpp>

#include <cstring>
#include <string>

#include "script/box.h"
#include "script/convert.h"
#include "script/invoke.h"
#include "script/types.h"

namespace Engine::Script {

namespace {

thread_local const Callable* tCurrent = nullptr;

/// Names the member that runs, for the messages of argument errors.
struct Running {
    const Callable* previous;
    explicit Running(const Callable* c) : previous(tCurrent) { tCurrent = c; }
    ~Running() { tCurrent = previous; }
};

LuaEnv::BindingState& StateOf(lua_State* L) {
    LuaEnv* env = LuaEnv::Of(L);
    if (!env) luaL_error(L, "this Lua state belongs to no host environment");
    return env->Bindings();
}

int Dispatch(lua_State* L) {
    const auto* c = static_cast<const Callable*>(lua_touserdata(L, lua_upvalueindex(1)));
    return CallRaw(L, c);
}

std::string ArgumentTypes(lua_State* L, int first) {
    std::string text;
    for (int i = first; i <= lua_gettop(L); ++i) {
        if (!text.empty()) text += ", ";
        text += TypeNameAt(L, i);
    }
    return text;
}

/// Calls the first overload whose arguments fit. Upvalue 1: the member; upvalue 2: where the
/// arguments start (2 for constructors, whose first argument is the class table).
int DispatchOverloads(lua_State* L) {
    const auto* member = static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
    const auto* list =
        static_cast<const std::vector<std::shared_ptr<Callable>>*>(lua_touserdata(L, lua_upvalueindex(2)));
    const int first = static_cast<int>(lua_tointeger(L, lua_upvalueindex(3)));
    const int count = lua_gettop(L) - first + 1;
    for (const auto& c : *list) {
        if (count < c->minArgs || count > c->maxArgs) continue;
        if (c->match(L, first, count)) return CallRaw(L, c.get());
    }
    const std::string name = list->empty() ? (member ? member->name : std::string("?")) : list->front()->name;
    return luaL_error(L, "%s: no overload takes (%s)", name.c_str(), ArgumentTypes(L, first).c_str());
}

void PushCallables(lua_State* L, const Member* member, const std::vector<std::shared_ptr<Callable>>& list, int first) {
    if (list.size() == 1) {
        lua_pushlightuserdata(L, list.front().get());
        lua_pushcclosure(L, &Dispatch, 1);
        return;
    }
    lua_pushlightuserdata(L, const_cast<Member*>(member));
    lua_pushlightuserdata(L, const_cast<std::vector<std::shared_ptr<Callable>>*>(&list));
    lua_pushinteger(L, first);
    lua_pushcclosure(L, &DispatchOverloads, 3);
}

// ---- Boxes -----------------------------------------------------------------------------------

int BoxGc(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (!box) return 0;
    if (box->kind == HoldKind::Value && box->cls->destroyValue) box->cls->destroyValue(box->object);
    box->~Box();
    return 0;
}

int BoxToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    if (!box) return 0;
    void* live = box->Live();
    if (!live) {
        lua_pushfstring(L, "%s (destroyed)", box->cls->fullName.c_str());
        return 1;
    }
    std::string text = box->cls->describe ? box->cls->describe(live) : std::string();
    if (text.empty()) {
        lua_pushfstring(L, "%s: %p", box->cls->fullName.c_str(), live);
    } else {
        lua_pushlstring(L, text.data(), text.size());
    }
    return 1;
}

/// Boxes of one object are one Lua value, so identity is rawequal; value boxes compare by their
/// class's "__eq" when it has one.
int BoxEq(lua_State* L) {
    const Box* a = ToBox(L, 1);
    const Box* b = ToBox(L, 2);
    lua_pushboolean(L, a && b && a->Live() && a->Live() == b->Live());
    return 1;
}

Box* NewBox(lua_State* L, const ClassInfo* cls, size_t extra) {
    void* memory = lua_newuserdatauv(L, sizeof(Box) + extra, 0);
    Box* box = new (memory) Box();
    box->cls = cls;
    PushMetatable(L, cls);
    lua_setmetatable(L, -2);
    return box;
}

/// Pushes the cached box of `address` when it still holds that object; true when found.
bool PushCached(lua_State* L, const void* address, const ClassInfo* cls, uint32_t slot, uint32_t generation) {
    LuaEnv::BindingState& state = StateOf(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, state.cache);
    lua_rawgetp(L, -1, address);
    if (const Box* box = ToBox(L, -1)) {
        const bool same = box->kind == HoldKind::Handle ? (box->slot == slot && box->generation == generation)
                                                        : (box->cls->IsA(cls) || cls->IsA(box->cls));
        if (same && box->Live()) {
            lua_remove(L, -2);
            return true;
        }
    }
    lua_pop(L, 1);  // leaves the cache table
    return false;
}

void Remember(lua_State* L, const void* address) {
    // stack: cache, box
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, address);
    lua_remove(L, -2);
}

// ---- Instance members ------------------------------------------------------------------------

/// __index of boxes. Upvalues: the methods table, the getters table, the class, and the class's
/// own "__index" metamethod when it has one.
int InstanceIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    if (lua_islightuserdata(L, -1)) {
        const auto* getter = static_cast<const Callable*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        lua_settop(L, 1);
        return CallRaw(L, getter);
    }
    lua_pop(L, 1);
    if (!lua_isnil(L, lua_upvalueindex(4))) {
        lua_pushvalue(L, lua_upvalueindex(4));
        lua_insert(L, 1);
        lua_call(L, lua_gettop(L) - 1, 1);
        return 1;
    }
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(3)));
    return luaL_error(L, "%s has no member '%s'", cls->fullName.c_str(), luaL_tolstring(L, 2, nullptr));
}

/// __newindex of boxes. Upvalues: the setters table, the class, the class's "__newindex".
int InstanceNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_islightuserdata(L, -1)) {
        const auto* setter = static_cast<const Callable*>(lua_touserdata(L, -1));
        lua_settop(L, 3);
        lua_remove(L, 2);  // setters read (object, value)
        CallRaw(L, setter);
        return 0;
    }
    lua_pop(L, 1);
    if (!lua_isnil(L, lua_upvalueindex(3))) {
        lua_pushvalue(L, lua_upvalueindex(3));
        lua_insert(L, 1);
        lua_call(L, 3, 0);
        return 0;
    }
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    return luaL_error(L, "%s has no writable member '%s'", cls->fullName.c_str(), luaL_tolstring(L, 2, nullptr));
}

const Member* FindMeta(const ClassInfo* cls, const char* name) {
    for (const ClassInfo* c = cls; c; c = c->base) {
        for (const Member& meta : c->metamethods) {
            if (meta.name == name) return &meta;
        }
    }
    return nullptr;
}

void PushMetaOrNil(lua_State* L, const ClassInfo* cls, const char* name) {
    if (const Member* meta = FindMeta(cls, name)) {
        PushCallables(L, meta, meta->overloads, 1);
    } else {
        lua_pushnil(L);
    }
}

/// Puts a class's own instance or static members into the tables at the three stack indexes:
/// methods as closures, getters and setters as their callables.
void FillMembers(lua_State* L, const ClassInfo* cls, bool statics, int methods, int getters, int setters) {
    for (const Member& m : cls->members) {
        if (m.isStatic != statics) continue;
        if (m.kind == MemberKind::Method) {
            PushCallables(L, &m, m.overloads, 1);
            lua_setfield(L, methods, m.name.c_str());
            continue;
        }
        if (m.getter) {
            lua_pushlightuserdata(L, m.getter.get());
            lua_setfield(L, getters, m.name.c_str());
        }
        if (m.setter) {
            lua_pushlightuserdata(L, m.setter.get());
            lua_setfield(L, setters, m.name.c_str());
        }
    }
}

void BuildMetatable(lua_State* L, const ClassInfo* cls) {
    lua_createtable(L, 0, 12);
    const int meta = lua_gettop(L);
    lua_newtable(L);  // methods
    const int methods = lua_gettop(L);
    lua_newtable(L);  // getters
    const int getters = lua_gettop(L);
    lua_newtable(L);  // setters
    const int setters = lua_gettop(L);
    // Base first, so that a derived class's member of the same name wins.
    for (const ClassInfo* c : cls->ancestors)
        FillMembers(L, c, false, methods, getters, setters);
    lua_pushvalue(L, methods);
    lua_pushvalue(L, getters);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    PushMetaOrNil(L, cls, "__index");
    lua_pushcclosure(L, &InstanceIndex, 4);
    lua_setfield(L, meta, "__index");
    lua_pushvalue(L, setters);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    PushMetaOrNil(L, cls, "__newindex");
    lua_pushcclosure(L, &InstanceNewIndex, 3);
    lua_setfield(L, meta, "__newindex");
    lua_settop(L, meta);

    lua_pushcfunction(L, &BoxGc);
    lua_setfield(L, meta, "__gc");
    lua_pushcfunction(L, &BoxToString);
    lua_setfield(L, meta, "__tostring");
    lua_pushcfunction(L, &BoxEq);
    lua_setfield(L, meta, "__eq");
    lua_pushstring(L, cls->fullName.c_str());
    lua_setfield(L, meta, "__name");
    lua_pushliteral(L, "host object");
    lua_setfield(L, meta, "__metatable");
    for (const ClassInfo* c : cls->ancestors) {
        for (const Member& m : c->metamethods) {
            if (m.name == "__index" || m.name == "__newindex") continue;
            PushCallables(L, &m, m.overloads, 1);
            lua_setfield(L, meta, m.name.c_str());
        }
    }
}

// ---- Class tables and namespaces -------------------------------------------------------------

void PushEnumTable(lua_State* L, const EnumInfo* info);

/// __index of class tables: static properties, then the classes and enumerations declared inside
/// the class ("Korvane.DragGesture.DragState"), which are kept in the table once found. Upvalues:
/// getters table, the class.
int StaticIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_islightuserdata(L, -1)) {
        const auto* getter = static_cast<const Callable*>(lua_touserdata(L, -1));
        lua_settop(L, 0);
        return CallRaw(L, getter);
    }
    if (lua_type(L, 2) != LUA_TSTRING) return 0;
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    const std::string inner = cls->fullName + "." + lua_tostring(L, 2);
    const Types& types = LuaEnv::Of(L)->GetTypes();
    if (const ClassInfo* nested = types.Find(inner)) {
        PushClassTable(L, nested);
    } else if (const EnumInfo* e = types.FindEnum(inner)) {
        PushEnumTable(L, e);
    } else {
        return 0;  // a class table reads like a table: absent keys are nil
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
}

/// __newindex of class tables: static properties, else an error. Upvalues: setters, the class.
int StaticNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_islightuserdata(L, -1)) {
        const auto* setter = static_cast<const Callable*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        CallRaw(L, setter);
        return 0;
    }
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    return luaL_error(L, "%s has no static member '%s' to set", cls->fullName.c_str(), luaL_tolstring(L, 2, nullptr));
}

int NoConstructor(lua_State* L) {
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    return luaL_error(L, "%s cannot be constructed by scripts", cls->fullName.c_str());
}

void BuildClassTable(lua_State* L, const ClassInfo* cls) {
    lua_newtable(L);
    const int table = lua_gettop(L);
    lua_newtable(L);
    const int getters = lua_gettop(L);
    lua_newtable(L);
    const int setters = lua_gettop(L);
    FillMembers(L, cls, true, table, getters, setters);
    lua_createtable(L, 0, 4);
    const int meta = lua_gettop(L);
    lua_pushvalue(L, getters);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    lua_pushcclosure(L, &StaticIndex, 2);
    lua_setfield(L, meta, "__index");
    lua_pushvalue(L, setters);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    lua_pushcclosure(L, &StaticNewIndex, 2);
    lua_setfield(L, meta, "__newindex");
    if (!cls->constructors.empty()) {
        PushCallables(L, nullptr, cls->constructors, 2);
    } else {
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
        lua_pushcclosure(L, &NoConstructor, 1);
    }
    lua_setfield(L, meta, "__call");
    lua_pushstring(L, cls->fullName.c_str());
    lua_setfield(L, meta, "__name");
    lua_setmetatable(L, table);
    lua_settop(L, table);
}

void PushEnumTable(lua_State* L, const EnumInfo* info) {
    const auto& entries = info->table->Entries();
    lua_createtable(L, 0, static_cast<int>(entries.size()));
    for (const auto& entry : entries) {
        lua_pushinteger(L, static_cast<lua_Integer>(entry.value));
        lua_setfield(L, -2, entry.name.c_str());
    }
}

int NamespaceIndex(lua_State* L);

void PushNamespace(lua_State* L, const std::string& prefix) {
    lua_newtable(L);
    lua_createtable(L, 0, 2);
    lua_pushstring(L, prefix.c_str());
    lua_pushcclosure(L, &NamespaceIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushstring(L, prefix.c_str());
    lua_setfield(L, -2, "__name");
    lua_setmetatable(L, -2);
}

/// __index of namespace tables: finds the class, enumeration or inner namespace of that name
/// once, and keeps it in the table. Upvalue: the namespace's full name.
int NamespaceIndex(lua_State* L) {
    if (lua_type(L, 2) != LUA_TSTRING) return 0;
    const std::string full = std::string(lua_tostring(L, lua_upvalueindex(1))) + "." + lua_tostring(L, 2);
    const Types& types = LuaEnv::Of(L)->GetTypes();
    if (const ClassInfo* cls = types.Find(full)) {
        PushClassTable(L, cls);
    } else if (const EnumInfo* e = types.FindEnum(full)) {
        PushEnumTable(L, e);
    } else if (types.IsNamespace(full)) {
        PushNamespace(L, full);
    } else {
        return 0;
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
}

int NewWeakTable(lua_State* L, const char* mode) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

// ---- Public ----------------------------------------------------------------------------------

int CallRaw(lua_State* L, const Callable* callable) {
    std::string message;
    {
        Running running(callable);
        try {
            return callable->raw(L, callable);
        } catch (const std::exception& e) {
            message = e.what();
        }
    }
    // Raised outside the handler, so that the host exception is gone before Lua unwinds.
    return luaL_error(L, "%s: %s", callable->name.c_str(), message.c_str());
}

void InstallBindings(LuaEnv& env) {
    lua_State* L = env.State();
    LuaEnv::BindingState& state = env.Bindings();
    const size_t count = env.GetTypes().Classes().size();
    state.metatables.assign(count, LUA_NOREF);
    state.classTables.assign(count, LUA_NOREF);
    state.cache = NewWeakTable(L, "v");
    state.classByTable = NewWeakTable(L, "k");
    for (const std::string& root : env.GetTypes().Roots()) {
        lua_getglobal(L, root.c_str());
        const bool exists = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (exists) continue;
        PushNamespace(L, root);
        lua_setglobal(L, root.c_str());
    }
}

void PushMetatable(lua_State* L, const ClassInfo* cls) {
    LuaEnv::BindingState& state = StateOf(L);
    const auto id = static_cast<size_t>(cls->id);
    if (id >= state.metatables.size()) state.metatables.resize(id + 1, LUA_NOREF);
    if (state.metatables[id] != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.metatables[id]);
        return;
    }
    BuildMetatable(L, cls);
    lua_pushvalue(L, -1);
    state.metatables[id] = luaL_ref(L, LUA_REGISTRYINDEX);
}

void PushClassTable(lua_State* L, const ClassInfo* cls) {
    LuaEnv::BindingState& state = StateOf(L);
    const auto id = static_cast<size_t>(cls->id);
    if (id >= state.classTables.size()) state.classTables.resize(id + 1, LUA_NOREF);
    if (state.classTables[id] != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.classTables[id]);
        return;
    }
    BuildClassTable(L, cls);
    lua_pushvalue(L, -1);
    state.classTables[id] = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_rawgeti(L, LUA_REGISTRYINDEX, state.classByTable);
    lua_pushvalue(L, -2);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

const ClassInfo* ClassOfTable(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) return nullptr;
    const int at = lua_absindex(L, index);
    lua_rawgeti(L, LUA_REGISTRYINDEX, StateOf(L).classByTable);
    lua_pushvalue(L, at);
    lua_rawget(L, -2);
    const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return cls;
}

void PushShared(lua_State* L, const ClassInfo* cls, void* object, std::shared_ptr<void> keep) {
    if (PushCached(L, object, cls, 0, 0)) return;
    Box* box = NewBox(L, cls, 0);
    box->kind = HoldKind::Shared;
    box->object = object;
    box->keep = std::move(keep);
    Remember(L, object);
}

void PushHandle(lua_State* L, const ClassInfo* cls, Handled* handled, void* object) {
    if (!handled->IsAlive()) {
        lua_pushnil(L);
        return;
    }
    if (PushCached(L, handled, cls, handled->HandleSlot(), handled->HandleGeneration())) return;
    Box* box = NewBox(L, cls, 0);
    box->kind = HoldKind::Handle;
    box->object = object;
    box->slot = handled->HandleSlot();
    box->generation = handled->HandleGeneration();
    Remember(L, handled);
}

void* NewValueBox(lua_State* L, const ClassInfo* cls) {
    const size_t offset = Box::PayloadOffset(cls);
    Box* box = NewBox(L, cls, offset - sizeof(Box) + cls->valueSize);
    box->kind = HoldKind::Value;
    box->object = reinterpret_cast<char*>(box) + offset;
    return box->object;
}

void PushValue(lua_State* L, const ClassInfo* cls, const void* value) {
    if (!cls->copyValue) luaL_error(L, "%s cannot be copied", cls->fullName.c_str());
    cls->copyValue(NewValueBox(L, cls), value);
}

const ClassInfo* DynamicClass(const std::type_info& type, const ClassInfo* fallback) {
    const ClassInfo* found = Types::Global().Find(type);
    return found && found->IsA(fallback) ? found : fallback;
}

// ---- Errors ----------------------------------------------------------------------------------

const char* TypeNameAt(lua_State* L, int index) {
    if (const Box* box = ToBox(L, index)) return box->cls->fullName.c_str();
    if (lua_type(L, index) == LUA_TNUMBER) return lua_isinteger(L, index) ? "integer" : "number";
    return luaL_typename(L, index);
}

const Detail::EnvHandle& EnvOf(lua_State* L) {
    LuaEnv* env = LuaEnv::Of(L);
    if (!env) luaL_error(L, "this Lua state belongs to no host environment");
    return env->Core();
}

void ArgumentFailure(lua_State* L, int index, const char* expected) {
    const char* member = tCurrent ? tCurrent->name.c_str() : "host call";
    luaL_error(L, "%s: argument #%d: %s expected, got %s", member, index, expected, TypeNameAt(L, index));
    std::abort();  // luaL_error does not return
}

void RaiseError(lua_State* L, const std::string& message) {
    const char* member = tCurrent ? tCurrent->name.c_str() : "host call";
    luaL_error(L, "%s: %s", member, message.c_str());
    std::abort();
}

void Detail::RaiseDestroyed(lua_State* L, const Callable* self) {
    luaL_error(L, "%s: the object has been destroyed", self->name.c_str());
    std::abort();
}

void Detail::RaiseSelf(lua_State* L, const Callable* self) {
    luaL_error(L, "%s: called on %s; use ':' to call a method on its object", self->name.c_str(), TypeNameAt(L, 1));
    std::abort();
}

}  // namespace Engine::Script
