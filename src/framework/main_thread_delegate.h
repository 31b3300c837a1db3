#pragma once
/// Wraps a delegate so that it always runs on the engine's main thread: called there, it runs at
/// once; called on any other thread, the call is posted to the main loop with copies of the
/// arguments and runs in the next frame. Callbacks that enter the scripts are wrapped this way,
/// because the Lua state must never be entered from another thread.
///
/// Two wrappers are equal when the delegates they wrap are, so a wrapped callback can be removed
/// by wrapping it again.
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/delegate.h"
#include "core/loop.h"
#include "engine/scene/log.h"

namespace Korvane {

template <class Signature>
class MainThreadTarget;

template <class... A>
class MainThreadTarget<void(A...)> final : public Engine::DelegateTarget<void, A...> {
public:
    using Inner = Engine::Delegate<void(A...)>;

    explicit MainThreadTarget(Inner inner) : inner_(std::move(inner)) {}

    bool Alive() const override { return static_cast<bool>(inner_); }

    void Invoke(A... args) override {
        if (Engine::Debug::IsMainThread()) {
            inner_(std::forward<A>(args)...);
            return;
        }
        Engine::Loop::Main().Post(
            [inner = inner_, values = std::tuple<std::decay_t<A>...>(args...)] { std::apply(inner, values); });
    }

    bool Same(const Engine::DelegateTarget<void, A...>& other) const override {
        return static_cast<const MainThreadTarget&>(other).inner_ == inner_;
    }

private:
    Inner inner_;
};

template <class... A>
Engine::Delegate<void(A...)> OnMainThread(const Engine::Delegate<void(A...)>& inner) {
    return Engine::Delegate<void(A...)>(std::make_shared<MainThreadTarget<void(A...)>>(inner));
}

}  // namespace Korvane
