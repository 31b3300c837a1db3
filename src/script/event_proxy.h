#pragma once
/// The script side of an `Engine::Event` field: `obj.onChanged:Add(f)` and `:Remove(f)`. A Lua
/// function added twice is called twice; Remove takes away its latest registration.
#include <memory>

#include "core/event.h"
#include "script/convert.h"
#include "script/owner.h"

namespace Engine::Script {

class EventProxy {
public:
    virtual ~EventProxy() = default;
    /// Adds or removes the Lua function at `index`.
    virtual void Add(lua_State* L, int index) = 0;
    virtual void Remove(lua_State* L, int index) = 0;
    virtual int Count() const = 0;

    template <class... A>
    static std::shared_ptr<EventProxy> Of(Engine::Event<A...>* event, Owner owner);

protected:
    void CheckOwner(lua_State* L) const;
    Owner owner_;
};

template <class... A>
class TypedEventProxy final : public EventProxy {
public:
    TypedEventProxy(Engine::Event<A...>* event, const Owner& owner) : event_(event) { owner_ = owner; }
    void Add(lua_State* L, int index) override {
        CheckOwner(L);
        event_->Add(Convert<Delegate<void(A...)>>::Check(L, index));
    }
    void Remove(lua_State* L, int index) override {
        CheckOwner(L);
        event_->Remove(Convert<Delegate<void(A...)>>::Check(L, index));
    }
    int Count() const override { return owner_.Alive() ? static_cast<int>(event_->Count()) : 0; }

private:
    Engine::Event<A...>* event_;
};

template <class... A>
std::shared_ptr<EventProxy> EventProxy::Of(Engine::Event<A...>* event, Owner owner) {
    return std::make_shared<TypedEventProxy<A...>>(event, std::move(owner));
}

}  // namespace Engine::Script
