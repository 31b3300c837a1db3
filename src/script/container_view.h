#pragma once
/// A live view of a host list or map field: scripts index it, assign to it, take its length and
/// walk it with pairs and ipairs, and every change reaches the host container at once. Lists count
/// from 1. Assigning nil to a map key removes it.
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "script/convert.h"
#include "script/owner.h"

namespace Engine::Script {

template <class C>
concept MapLike = requires {
    typename C::key_type;
    typename C::mapped_type;
};
template <class C>
concept ListLike = requires {
    typename C::value_type;
}
&&std::is_same_v<C, std::vector<typename C::value_type>> && !std::is_same_v<typename C::value_type, uint8_t>;
template <class C>
concept IsContainer = MapLike<C> || ListLike<C>;

class ContainerView {
public:
    virtual ~ContainerView() = default;
    /// Pushes the value under the key at `key` (nil when absent).
    virtual void Get(lua_State* L, int key) = 0;
    virtual void Set(lua_State* L, int key, int value) = 0;
    virtual int64_t Length() const = 0;
    /// Pushes the key and value that follow the key at `key` (nil: the first); false at the end.
    virtual bool Next(lua_State* L, int key) = 0;

    template <class C>
    static std::shared_ptr<ContainerView> Of(C* container, Owner owner);

    void CheckOwner(lua_State* L) const;

protected:
    Owner owner_;
};

template <class M>
class MapView final : public ContainerView {
public:
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    MapView(M* map, const Owner& owner) : map_(map) { owner_ = owner; }

    void Get(lua_State* L, int key) override {
        CheckOwner(L);
        if (!Convert<K>::Fits(L, key)) {
            lua_pushnil(L);
            return;
        }
        const auto it = map_->find(Convert<K>::Check(L, key));
        if (it == map_->end()) {
            lua_pushnil(L);
        } else {
            Convert<V>::Push(L, it->second);
        }
    }
    void Set(lua_State* L, int key, int value) override {
        CheckOwner(L);
        K k = Convert<K>::Check(L, key);
        if (lua_isnil(L, value)) {
            map_->erase(k);
        } else if (auto it = map_->find(k); it != map_->end()) {
            if constexpr (requires { it.value(); }) {
                it.value() = V(Convert<V>::Check(L, value));  // ordered maps hand out const pairs
            } else {
                it->second = V(Convert<V>::Check(L, value));
            }
        } else {
            map_->emplace(std::move(k), Convert<V>::Check(L, value));
        }
    }
    int64_t Length() const override { return owner_.Alive() ? static_cast<int64_t>(map_->size()) : 0; }
    bool Next(lua_State* L, int key) override {
        CheckOwner(L);
        auto it = map_->begin();
        if (!lua_isnil(L, key)) {
            it = map_->find(Convert<K>::Check(L, key));
            if (it != map_->end()) ++it;
        }
        if (it == map_->end()) return false;
        Convert<K>::Push(L, it->first);
        Convert<V>::Push(L, it->second);
        return true;
    }

private:
    M* map_;
};

template <class T>
class ListView final : public ContainerView {
public:
    ListView(std::vector<T>* list, const Owner& owner) : list_(list) { owner_ = owner; }

    void Get(lua_State* L, int key) override {
        CheckOwner(L);
        int ok = 0;
        const lua_Integer i = lua_tointegerx(L, key, &ok);
        if (!ok || i < 1 || i > static_cast<lua_Integer>(list_->size())) {
            lua_pushnil(L);
            return;
        }
        Convert<T>::Push(L, (*list_)[static_cast<size_t>(i - 1)]);
    }
    void Set(lua_State* L, int key, int value) override {
        CheckOwner(L);
        const lua_Integer i = Convert<lua_Integer>::Check(L, key);
        const auto n = static_cast<lua_Integer>(list_->size());
        if (lua_isnil(L, value)) {
            if (i == n && n > 0) list_->pop_back();
            return;
        }
        if (i < 1 || i > n + 1)
            RaiseError(L, "list index " + std::to_string(i) + " is outside 1.." + std::to_string(n + 1));
        if (i == n + 1) {
            list_->push_back(T(Convert<T>::Check(L, value)));
        } else {
            (*list_)[static_cast<size_t>(i - 1)] = T(Convert<T>::Check(L, value));
        }
    }
    int64_t Length() const override { return owner_.Alive() ? static_cast<int64_t>(list_->size()) : 0; }
    bool Next(lua_State* L, int key) override {
        CheckOwner(L);
        const lua_Integer i = lua_isnil(L, key) ? 0 : lua_tointeger(L, key);
        if (i < 0 || i >= static_cast<lua_Integer>(list_->size())) return false;
        lua_pushinteger(L, i + 1);
        Convert<T>::Push(L, (*list_)[static_cast<size_t>(i)]);
        return true;
    }

private:
    std::vector<T>* list_;
};

template <class C>
std::shared_ptr<ContainerView> ContainerView::Of(C* container, Owner owner) {
    if constexpr (MapLike<C>) {
        return std::make_shared<MapView<C>>(container, std::move(owner));
    } else {
        return std::make_shared<ListView<typename C::value_type>>(container, std::move(owner));
    }
}

}  // namespace Engine::Script
