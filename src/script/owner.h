#pragma once
/// What a proxy of a field (an event, a live list or map) keeps of the object that holds the
/// field: a share of a shared object, or the handle of a scene object, so that the proxy never
/// reaches into a destroyed owner.
#include <memory>
#include <string>

#include "script/box.h"
#include "script/invoke.h"

namespace Engine::Script {

struct Owner {
    std::shared_ptr<void> keep;
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool handle = false;

    bool Alive() const { return !handle || HandleTable::Instance().Resolve(slot, generation) != nullptr; }
    static Owner FromBox(const Box* box) {
        Owner owner;
        if (!box) return owner;
        if (box->kind == HoldKind::Handle) {
            owner.handle = true;
            owner.slot = box->slot;
            owner.generation = box->generation;
        } else {
            owner.keep = box->keep;
        }
        return owner;
    }
};

namespace Detail {

template <class T, class Make>
int CallOwnedGetter(lua_State* L, const Callable* self) {
    T* object = CheckSelf<T>(L, self);
    const Owner owner = Owner::FromBox(ToBox(L, 1));
    const auto& make = *static_cast<const Make*>(self->data.get());
    auto proxy = make(*object, owner);
    Convert<decltype(proxy)>::Push(L, proxy);
    return 1;
}

template <class T>
bool MatchSelf(lua_State* L, int from, int) {
    return FitsObject<T>(L, from, false);
}

template <class T, class Make>
inline constexpr CallableKind kOwnedGetter{&CallOwnedGetter<T, Make>, &MatchSelf<T>, nullptr, &MoveErased<Make>,
                                           &DeleteErased<Make>,       nullptr,       1,       1};

/// A getter that builds a proxy of a field of the object at stack index 1: `make(self, owner)`
/// returns the proxy as a shared pointer of a declared class.
template <class T, class Make>
struct Owned {
    Make make;
    operator Binding() { return {&kOwnedGetter<T, Make>, &make}; }
};
template <class T, class Make>
Owned<T, Make> OwnedGetter(Make make) {
    return {std::move(make)};
}

}  // namespace Detail

}  // namespace Engine::Script
