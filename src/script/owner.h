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

/// A getter that builds a proxy of a field of the object at stack index 1: `make(self, owner)`
/// returns the proxy as a shared pointer of a declared class.
template <class T, class Make>
std::shared_ptr<Callable> MakeOwnedGetter(std::string_view name, Make make) {
    return Detail::NewCallable(
        std::string(name), Detail::Keep(new Make(std::move(make))), 1, 1, nullptr,
        [](lua_State* L, const Callable* self) {
            T* object = Detail::CheckSelf<T>(L, self);
            const Owner owner = Owner::FromBox(ToBox(L, 1));
            const auto& f = *static_cast<const Make*>(self->data.get());
            auto proxy = f(*object, owner);
            Convert<decltype(proxy)>::Push(L, proxy);
            return 1;
        },
        [](lua_State* L, int from, int) { return FitsObject<T>(L, from, false); });
}

}  // namespace Engine::Script
