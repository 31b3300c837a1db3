#pragma once
/// The userdata in which a host object reaches Lua. A box holds a shared object, a handle to a
/// scene object or component, or a copied value, and names the object's class. One host object is
/// always the same Lua value: every environment keeps a weak cache from object address to box.
#include <lua.hpp>

#include <memory>
#include <string>

#include "core/handle.h"
#include "script/types.h"

namespace Engine::Script {

struct Box {
    static constexpr uint32_t kMagic = 0x4B525642;  // tells our boxes from foreign userdata

    uint32_t magic = kMagic;
    HoldKind kind = HoldKind::Shared;
    const ClassInfo* cls = nullptr;
    void* object = nullptr;  // the object as a pointer to `cls`
    uint32_t slot = 0;       // handles: the slot and generation of the Ref
    uint32_t generation = 0;
    std::shared_ptr<void> keep;  // shared objects: keeps the object alive

    /// The object, or null when it is destroyed (a handle's object, an unloaded asset).
    void* Live() const {
        if (kind == HoldKind::Handle && !HandleTable::Instance().Resolve(slot, generation)) return nullptr;
        if (kind == HoldKind::Shared && cls->alive && !cls->alive(object)) return nullptr;
        return object;
    }
    /// Where a value box keeps its value, behind the box.
    static size_t PayloadOffset(const ClassInfo* cls) {
        const size_t align = cls->valueAlign;
        return (sizeof(Box) + align - 1) / align * align;
    }
};

/// The box at a stack index, or null when the value is no box of ours.
inline Box* ToBox(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    if (lua_rawlen(L, index) < sizeof(Box)) return nullptr;
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    return box->magic == Box::kMagic ? box : nullptr;
}

/// The object of a box as a pointer to `target`; null when the box is of another class.
inline void* CastBox(const Box* box, const ClassInfo* target, void* live) {
    if (!box->cls->IsA(target)) return nullptr;
    return box->cls->Upcast(live, target);
}

// Pushing boxes; the environment's cache makes one object one Lua value.
void PushShared(lua_State* L, const ClassInfo* cls, void* object, std::shared_ptr<void> keep);
void PushHandle(lua_State* L, const ClassInfo* cls, Handled* handled, void* object);
/// Copies a value into a new box.
void PushValue(lua_State* L, const ClassInfo* cls, const void* value);
/// Makes a value box and returns where to construct the value; the caller constructs it at once.
void* NewValueBox(lua_State* L, const ClassInfo* cls);

/// The class of the most derived declared type of an object, else `fallback`.
const ClassInfo* DynamicClass(const std::type_info& type, const ClassInfo* fallback);

}  // namespace Engine::Script
