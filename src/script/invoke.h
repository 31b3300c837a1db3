#pragma once
/// Turning C++ functions into bound callables: arguments are read from the Lua stack by their
/// types, the result is pushed, and every non-const reference parameter is an out value pushed
/// after the result. Trailing parameters may have defaults. A host exception becomes a Lua error
/// that names the member.
#include <lua.hpp>

#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "script/convert.h"
#include "script/erased.h"
#include "script/task_convert.h"

namespace Engine::Script {

/// Default values for the last parameters of a bound function: `Defaults(false, 0)`.
template <class... D>
struct Defaults {
    Defaults() = default;
    template <class... X>
    explicit Defaults(X&&... x) : values(std::forward<X>(x)...) {}
    std::tuple<D...> values;
};
template <class... D>
Defaults(D...) -> Defaults<D...>;

namespace Detail {

template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    using Self = void;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class R, class T, class... A>
struct Signature<R (T::*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    using Self = T;
};
template <class R, class T, class... A>
struct Signature<R (T::*)(A...) const> {
    using Result = R;
    using Args = std::tuple<A...>;
    using Self = const T;
};
template <class R, class T, class... A>
struct Signature<R (T::*)(A...) noexcept> : Signature<R (T::*)(A...)> {};
template <class R, class T, class... A>
struct Signature<R (T::*)(A...) const noexcept> : Signature<R (T::*)(A...) const> {};
template <class L>
requires requires { &L::operator(); }
struct Signature<L> {
    using Call = Signature<decltype(&L::operator())>;
    using Result = typename Call::Result;
    using Args = typename Call::Args;
    using Self = void;
};

/// The type a callable is described by in the script reference: the function pointer as bound,
/// and for a lambda the plain function of its call, whose result its own type does not show.
template <class F>
struct Described {
    using Type = F;
};
template <class R, class Tuple>
struct PlainFunction;
template <class R, class... A>
struct PlainFunction<R, std::tuple<A...>> {
    using Type = R (*)(A...);
};
template <class L>
requires requires { &L::operator(); }
struct Described<L> {
    using Type = typename PlainFunction<typename Signature<L>::Result, typename Signature<L>::Args>::Type;
};

/// A reference to a declared class: the object in its box, read in place.
template <class A>
constexpr bool kIsObjectRef =
    std::is_lvalue_reference_v<A>&& std::is_class_v<Bare<A>> && !HasOwnConversion<Bare<A>>::value;
/// An out value: a non-const lvalue reference to anything else; it takes no Lua argument and is
/// returned after the result.
template <class A>
constexpr bool kIsOutValue =
    std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> && !kIsObjectRef<A>;

/// What a parameter is kept in while the call runs.
template <class A>
using Stored = std::conditional_t<kIsObjectRef<A>, A, Bare<A>>;

template <class Tuple>
struct TailOf;
template <class H, class... R>
struct TailOf<std::tuple<H, R...>> {
    using type = std::tuple<R...>;
};

template <class Args>
struct ArgCount;
template <class... A>
struct ArgCount<std::tuple<A...>> {
    static constexpr int all = sizeof...(A);
    static constexpr int in = (0 + ... + (kIsOutValue<A> ? 0 : 1));
};

/// The Lua stack index of parameter I, given where the first Lua argument stands.
template <class Args, size_t I>
constexpr int LuaIndex(int first) {
    int n = first;
    [&]<size_t... K>(std::index_sequence<K...>) {
        ((n += (K < I && !kIsOutValue<std::tuple_element_t<K, Args>>) ? 1 : 0), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Args>>());
    return n;
}

template <class A, class D, size_t I, size_t Count>
decltype(auto) ReadArg(lua_State* L, int index, int top, const D& defaults) {
    if constexpr (kIsOutValue<A>) {
        return Bare<A>{};
    } else if constexpr (kIsObjectRef<A>) {
        // A default of a value class is kept in the bound callable, so it can be passed by reference.
        constexpr size_t defaultCount = std::tuple_size_v<D>;
        constexpr size_t firstDefault = Count - defaultCount;
        if constexpr (I >= firstDefault && std::is_const_v<std::remove_reference_t<A>>) {
            if (index > top) return static_cast<A>(std::get<I - firstDefault>(defaults));
        }
        return static_cast<A>(*CheckObject<std::remove_const_t<Bare<A>>>(L, index, false));
    } else {
        constexpr size_t defaultCount = std::tuple_size_v<D>;
        constexpr size_t firstDefault = Count - defaultCount;
        if constexpr (I >= firstDefault) {
            if (index > top) return Stored<A>(std::get<I - firstDefault>(defaults));
        }
        return Stored<A>(Convert<Bare<A>>::Check(L, index));
    }
}

template <class Args, class D, size_t... I>
auto ReadArgs([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, [[maybe_unused]] const D& defaults,
              std::index_sequence<I...>) {
    [[maybe_unused]] const int top = lua_gettop(L);
    return std::tuple<Stored<std::tuple_element_t<I, Args>>...>(
        ReadArg<std::tuple_element_t<I, Args>, D, I, sizeof...(I)>(L, LuaIndex<Args, I>(first), top, defaults)...);
}

template <class Args, size_t... I>
int PushOuts([[maybe_unused]] lua_State* L, [[maybe_unused]] const auto& stored, std::index_sequence<I...>) {
    int pushed = 0;
    (
        [&] {
            if constexpr (kIsOutValue<std::tuple_element_t<I, Args>>) {
                Convert<Bare<std::tuple_element_t<I, Args>>>::Push(L, std::get<I>(stored));
                ++pushed;
            }
        }(),
        ...);
    return pushed;
}

template <class Args, size_t... I>
bool FitArgs([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, int count, int required,
             std::index_sequence<I...>) {
    if (count < required) return false;
    bool fits = true;
    (
        [&] {
            using A = std::tuple_element_t<I, Args>;
            if constexpr (!kIsOutValue<A>) {
                const int index = LuaIndex<Args, I>(first);
                if (index < first + count) {
                    if constexpr (kIsObjectRef<A>) {
                        fits = fits && FitsObject<std::remove_const_t<Bare<A>>>(L, index, false);
                    } else {
                        fits = fits && Convert<Bare<A>>::Fits(L, index);
                    }
                }
            }
        }(),
        ...);
    return fits;
}

/// Passes a stored argument as its parameter expects: references as lvalues, values moved.
template <class A, class S>
decltype(auto) Pass(S& stored) {
    if constexpr (std::is_lvalue_reference_v<A>) {
        return (stored);
    } else {
        return std::move(stored);
    }
}

template <class Args, class F, class Stored, size_t... I>
decltype(auto) ApplyStored(F&& f, Stored& stored, std::index_sequence<I...>) {
    return f(Pass<std::tuple_element_t<I, Args>>(std::get<I>(stored))...);
}

/// Calls `f` with the stored arguments and pushes the result and the out values.
template <class R, class Args, class F, class Stored>
int CallAndPush(lua_State* L, F&& f, Stored& stored) {
    constexpr auto seq = std::make_index_sequence<std::tuple_size_v<Args>>();
    if constexpr (std::is_void_v<R>) {
        ApplyStored<Args>(f, stored, seq);
        return PushOuts<Args>(L, stored, seq);
    } else if constexpr (std::is_same_v<Bare<R>, Pushed>) {
        const Pushed pushed = ApplyStored<Args>(f, stored, seq);
        return pushed.count + PushOuts<Args>(L, stored, seq);
    } else {
        decltype(auto) result = ApplyStored<Args>(f, stored, seq);
        Convert<Bare<R>>::Push(L, result);
        return 1 + PushOuts<Args>(L, stored, seq);
    }
}

[[noreturn]] void RaiseDestroyed(lua_State* L, const Callable* self);
[[noreturn]] void RaiseSelf(lua_State* L, const Callable* self);

/// The object a member is called on, at stack index 1.
template <class T>
T* CheckSelf(lua_State* L, const Callable* self) {
    Box* box = ToBox(L, 1);
    static const ClassInfo* target = nullptr;
    if (!target) target = Types::Of<std::remove_const_t<T>>();
    if (!box || !target) RaiseSelf(L, self);
    void* live = box->Live();
    if (!live) RaiseDestroyed(L, self);
    if (box->cls == target) return static_cast<T*>(live);
    void* cast = CastBox(box, target, live);
    if (!cast) RaiseSelf(L, self);
    return static_cast<T*>(cast);
}

/// A bound callable and its defaults.
template <class F, class D>
struct Bound {
    F function;
    D defaults;
};

/// What every callable bound with the same types shares: its thunks, the Lua arguments it takes
/// and its signature. There is one constant of it for each instantiation; the callables themselves
/// are made out of line from it, so that a declared member adds to the build only its thunks.
struct CallableKind {
    Callable::Raw raw = nullptr;
    Callable::Match match = nullptr;
    Callable::ByName byName = nullptr;
    void* (*take)(void* bound) = nullptr;  // moves the bound function into one of its own
    void (*destroy)(void* bound) = nullptr;
    const std::type_info* signature = nullptr;
    int minArgs = 0;
    int maxArgs = 0;
};

/// A function to declare: its kind and the bound function itself, which the declaration takes.
struct Binding {
    const CallableKind* kind = nullptr;
    void* bound = nullptr;
    int first = 1;  // for static callables
};

/// The callable named `name` (a member's path, for error messages) of that binding.
std::shared_ptr<Callable> NewCallable(std::string name, const Binding& binding);

template <class F, class D>
int CallStatic(lua_State* L, const Callable* self) {
    using Sig = Signature<F>;
    using Args = typename Sig::Args;
    const auto& bound = *static_cast<const Bound<F, D>*>(self->data.get());
    auto stored =
        ReadArgs<Args>(L, self->first, bound.defaults.values, std::make_index_sequence<std::tuple_size_v<Args>>());
    return CallAndPush<typename Sig::Result, Args>(L, bound.function, stored);
}

/// A member function, or a free function whose first parameter is the object (T& or T*).
template <class T, class F, class D>
int CallMethod(lua_State* L, const Callable* self) {
    using Sig = Signature<F>;
    const auto& bound = *static_cast<const Bound<F, D>*>(self->data.get());
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Args = typename Sig::Args;
        T* object = CheckSelf<T>(L, self);
        auto stored = ReadArgs<Args>(L, 2, bound.defaults.values, std::make_index_sequence<std::tuple_size_v<Args>>());
        auto call = [&](auto&&... a) -> decltype(auto) {
            return (object->*bound.function)(std::forward<decltype(a)>(a)...);
        };
        return CallAndPush<typename Sig::Result, Args>(L, call, stored);
    } else {
        using All = typename Sig::Args;
        using First = std::tuple_element_t<0, All>;
        using Rest = typename TailOf<All>::type;
        T* object = CheckSelf<T>(L, self);
        auto stored = ReadArgs<Rest>(L, 2, bound.defaults.values, std::make_index_sequence<std::tuple_size_v<Rest>>());
        auto call = [&](auto&&... a) -> decltype(auto) {
            if constexpr (std::is_pointer_v<First>) {
                return bound.function(object, std::forward<decltype(a)>(a)...);
            } else {
                return bound.function(*object, std::forward<decltype(a)>(a)...);
            }
        };
        return CallAndPush<typename Sig::Result, Rest>(L, call, stored);
    }
}

template <class F, class D>
constexpr int RequiredIn() {
    return ArgCount<typename Signature<F>::Args>::in - static_cast<int>(std::tuple_size_v<decltype(D::values)>);
}

template <class F, class D>
bool MatchStatic(lua_State* L, int from, int count) {
    using Args = typename Signature<F>::Args;
    return FitArgs<Args>(L, from, count, RequiredIn<F, D>(), std::make_index_sequence<std::tuple_size_v<Args>>());
}

template <class T, class F, class D>
bool MatchMethod(lua_State* L, int from, int count) {
    if (!FitsObject<T>(L, from, false)) return false;
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Args = typename Signature<F>::Args;
        return FitArgs<Args>(L, from + 1, count - 1, RequiredIn<F, D>(),
                             std::make_index_sequence<std::tuple_size_v<Args>>());
    } else {
        return true;
    }
}

/// Calls a member function that takes nothing, or one text, from the host.
template <class T, class F, class D>
void CallByName(void* object, const Callable* self, std::string_view argument) {
    using Args = typename Signature<F>::Args;
    const auto& bound = *static_cast<const Bound<F, D>*>(self->data.get());
    if constexpr (std::tuple_size_v<Args> == 0) {
        (void)argument;
        (static_cast<T*>(object)->*bound.function)();
    } else {
        (static_cast<T*>(object)->*bound.function)(Bare<std::tuple_element_t<0, Args>>(argument));
    }
}

template <class T, class F, class D>
constexpr Callable::ByName ByNameOf() {
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Args = typename Signature<F>::Args;
        if constexpr (std::tuple_size_v<Args> == 0) {
            return &CallByName<T, F, D>;
        } else if constexpr (std::tuple_size_v<Args> == 1 &&
                             std::is_constructible_v<Bare<std::tuple_element_t<0, Args>>, std::string_view>) {
            return &CallByName<T, F, D>;
        }
    }
    return nullptr;
}

template <class F, class D>
inline constexpr CallableKind kStatic{&CallStatic<F, D>,
                                      &MatchStatic<F, D>,
                                      nullptr,
                                      &MoveErased<Bound<F, D>>,
                                      &DeleteErased<Bound<F, D>>,
                                      &typeid(typename Described<F>::Type),
                                      RequiredIn<F, D>(),
                                      ArgCount<typename Signature<F>::Args>::in};

/// A free function bound as a method takes the object as its first parameter, which is no Lua argument.
template <class F>
constexpr int kFreeObject = std::is_member_function_pointer_v<F> ? 0 : -1;

template <class T, class F, class D>
inline constexpr CallableKind kMethod{&CallMethod<T, F, D>,
                                      &MatchMethod<T, F, D>,
                                      ByNameOf<T, F, D>(),
                                      &MoveErased<Bound<F, D>>,
                                      &DeleteErased<Bound<F, D>>,
                                      &typeid(typename Described<F>::Type),
                                      1 + RequiredIn<F, D>() + kFreeObject<F>,
                                      1 + ArgCount<typename Signature<F>::Args>::in + kFreeObject<F>};

}  // namespace Detail

}  // namespace Engine::Script
