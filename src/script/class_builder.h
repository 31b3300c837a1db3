#pragma once
/// Declaring a class's members to the registry. Include this only in bindings.cpp files.
///
///     types.Class<ByteBuffer>("Korvane.ByteBuffer")
///         .Constructor<>()
///         .Constructor<const Engine::Bytes&>()
///         .Method("ReadInt", &ByteBuffer::ReadInt)
///         .Method("Load", &ByteBuffer::Load, Defaults(false))   // the last parameter may be left out
///         .Property("Length", &ByteBuffer::Length)               // a getter, and a setter when given
///         .Field("position", &ByteBuffer::position)              // read and write
///         .Static("Create", &ByteBuffer::Create)
///         .StaticField("Instance", &ByteBuffer::Instance)
///         .Event("onChanged", &ByteBuffer::onChanged);
///
/// A name declared twice is an overload; the first whose arguments fit is called.
#include <memory>
#include <string>
#include <type_traits>

#include "script/container_view.h"
#include "script/event_proxy.h"
#include "script/invoke.h"
#include "script/setting.h"
#include "script/types.h"

namespace Engine::Script {

namespace Detail {

template <class T>
std::string Describe(const void* object) {
    if constexpr (requires(const T& t) {
                      { t.ToString() } -> std::convertible_to<std::string>;
                  }) {
        return static_cast<const T*>(object)->ToString();
    } else {
        return {};
    }
}

/// The byte offset from a T* to the same object as a B*, for non-virtual bases.
template <class T, class B>
std::ptrdiff_t BaseOffset() {
    if constexpr (std::is_void_v<B>) {
        return 0;
    } else {
        alignas(T) static unsigned char probe[sizeof(T)];
        T* derived = reinterpret_cast<T*>(probe);
        B* base = static_cast<B*>(derived);
        return reinterpret_cast<unsigned char*>(base) - probe;
    }
}

/// A function to declare, kept until the declaration has taken it: a method of T, or a static
/// function when T is void (its Lua arguments start at `first`).
template <class T, class F, class D = Defaults<>>
struct Declared {
    Bound<F, D> bound;
    int first = 1;
    operator Binding() {
        if constexpr (std::is_void_v<T>) {
            return {&kStatic<F, D>, &bound, first};
        } else {
            return {&kMethod<T, F, D>, &bound, first};
        }
    }
};

// The registry's side of a declaration, out of line: only the thunks depend on the member.

/// Adds an overload to the method of that name, declaring the method when it is new.
void AddOverload(ClassInfo& info, std::string_view name, bool isStatic, const Binding& binding);
/// Declares a property, event or container from its getter and, for a writable property, its setter.
void AddProperty(ClassInfo& info, std::string_view name, MemberKind kind, bool isStatic, const Binding& getter);
void AddProperty(ClassInfo& info, std::string_view name, MemberKind kind, bool isStatic, const Binding& getter,
                 const Binding& setter);
void AddConstructor(ClassInfo& info, const Binding& binding);
void AddMeta(ClassInfo& info, std::string_view name, const Binding& binding);

}  // namespace Detail

/// A hook that higher layers provide for their own kinds of class (a component type registers how
/// to make it). Found by argument-dependent lookup on T's namespace and its bases'.
template <class T>
concept HasDeclareHook = requires(T* t, ClassInfo& info) {
    KorvaneDeclareClass(t, info);
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    ClassInfo& Info() { return info_; }

    /// A constructor from these parameter types: a value for value classes, else a shared object.
    template <class... A>
    ClassBuilder& Constructor() {
        static_assert(!std::is_base_of_v<Handled, T>, "scene objects and components are made by factories");
        if (info_.hold == HoldKind::Value) {
            if constexpr (std::is_copy_constructible_v<T>) {
                return Constructor([](A... args) { return T(std::forward<A>(args)...); });
            }
        }
        return Constructor([](A... args) { return std::make_shared<T>(std::forward<A>(args)...); });
    }
    /// A factory that makes an instance: `Engine.SceneObject("camp")`.
    template <class F, class D = Defaults<>>
    ClassBuilder& Constructor(F factory, D defaults = {}) {
        Detail::AddConstructor(info_, Detail::Declared<void, F, D>{{std::move(factory), std::move(defaults)}, 2});
        return *this;
    }

    template <class F, class D = Defaults<>>
    ClassBuilder& Method(std::string_view name, F method, D defaults = {}) {
        Detail::AddOverload(info_, name, false, Detail::Declared<T, F, D>{{method, std::move(defaults)}});
        return *this;
    }
    template <class F, class D = Defaults<>>
    ClassBuilder& Static(std::string_view name, F function, D defaults = {}) {
        Detail::AddOverload(info_, name, true, Detail::Declared<void, F, D>{{function, std::move(defaults)}});
        return *this;
    }

    /// A property from a getter and, optionally, a setter: member functions, or free functions that
    /// take the object first.
    template <class G>
    ClassBuilder& Property(std::string_view name, G getter) {
        Detail::AddProperty(info_, name, MemberKind::Property, false, Detail::Declared<T, G>{{getter, {}}});
        return *this;
    }
    template <class G, class S>
    ClassBuilder& Property(std::string_view name, G getter, S setter) {
        Detail::AddProperty(info_, name, MemberKind::Property, false, Detail::Declared<T, G>{{getter, {}}},
                            Detail::Declared<T, S>{{setter, {}}});
        return *this;
    }
    /// A field, read and written by scripts. A list or map field is a live view, not a copy.
    template <class V>
    ClassBuilder& Field(std::string_view name, V T::*field) {
        if constexpr (IsContainer<V>) {
            const auto view = [field](T& self, const Owner& owner) { return ContainerView::Of(&(self.*field), owner); };
            Detail::AddProperty(info_, name, MemberKind::Container, false, Detail::OwnedGetter<T>(view));
        } else {
            return Property(
                name, [field](const T& self) -> const V& { return self.*field; },
                [field](T& self, const V& value) { self.*field = value; });
        }
        return *this;
    }
    /// A field that templates set and copy, and that scripts see.
    template <class V>
    ClassBuilder& Setting(std::string_view name, V T::*field) {
        Field(name, field);
        Detail::MarkSetting(info_, Detail::FieldSetting<T, V>::kKind, &field);
        return *this;
    }
    /// A property that templates set and copy, and that scripts see: for values whose change
    /// the object must hear of.
    template <class G, class S>
    ClassBuilder& Setting(std::string_view name, G getter, S setter) {
        Property(name, getter, setter);
        using Setting = Detail::AccessorSetting<T, G, S>;
        const typename Setting::Access access{getter, setter};
        Detail::MarkSetting(info_, Setting::kKind, &access);
        return *this;
    }

    template <class G>
    ClassBuilder& StaticProperty(std::string_view name, G getter) {
        Detail::AddProperty(info_, name, MemberKind::Property, true, Detail::Declared<void, G>{{getter, {}}});
        return *this;
    }
    /// Static setters read the value at stack index 3, after the class table and the key of __newindex.
    template <class G, class S>
    ClassBuilder& StaticProperty(std::string_view name, G getter, S setter) {
        Detail::AddProperty(info_, name, MemberKind::Property, true, Detail::Declared<void, G>{{getter, {}}},
                            Detail::Declared<void, S>{{setter, {}}, 3});
        return *this;
    }
    template <class V>
    ClassBuilder& StaticField(std::string_view name, V* field) {
        if constexpr (IsContainer<V>) {
            const auto view = [field] { return ContainerView::Of(field, {}); };
            Detail::AddProperty(info_, name, MemberKind::Container, true,
                                Detail::Declared<void, decltype(view)>{{view, {}}});
            return *this;
        } else {
            return StaticProperty(
                name, [field]() -> const V& { return *field; }, [field](const V& value) { *field = value; });
        }
    }

    /// An `Engine::Event` field, reached as `obj.name:Add(f)` and `obj.name:Remove(f)`.
    template <class... A>
    ClassBuilder& Event(std::string_view name, Engine::Event<A...> T::*field);
    template <class... A>
    ClassBuilder& StaticEvent(std::string_view name, Engine::Event<A...>* field);
    /// A static event that lives elsewhere at different times (the current world's, say).
    template <class... A>
    ClassBuilder& StaticEvent(std::string_view name, Engine::Event<A...>& (*current)());

    /// A metamethod such as "__add" or "__eq", from a function of the operands.
    template <class F>
    ClassBuilder& Meta(std::string_view name, F function) {
        Detail::AddMeta(info_, name, Detail::Declared<void, F>{{function, {}}});
        return *this;
    }

private:
    ClassInfo& info_;
};

template <class T, class Base>
ClassBuilder<T> Types::Class(std::string_view fullName) {
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be a base of T");
    const ClassInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        base = Find(typeid(Base));
        if (!base) throw InvalidOperationError("Declare the base class before " + std::string(fullName));
    }
    const HoldKind hold = std::is_base_of_v<Handled, T> ? HoldKind::Handle : HoldKind::Shared;
    ClassInfo& info = AddClass(fullName, typeid(T), hold, base, Detail::BaseOffset<T, Base>());
    info.describe = &Detail::Describe<T>;
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T> && !std::is_base_of_v<Handled, T>) {
        info.valueSize = sizeof(T);
        info.valueAlign = alignof(T);
        info.copyValue = [](void* to, const void* from) { new (to) T(*static_cast<const T*>(from)); };
        info.destroyValue = [](void* value) { static_cast<T*>(value)->~T(); };
        info.trivialValue = std::is_trivially_copyable_v<T>;
    }
    if constexpr (HasDeclareHook<T>) KorvaneDeclareClass(static_cast<T*>(nullptr), info);
    return ClassBuilder<T>(info);
}

template <class T>
ClassBuilder<T> Types::Value(std::string_view fullName) {
    static_assert(std::is_copy_constructible_v<T>, "a value class must be copyable");
    auto builder = Class<T>(fullName);
    builder.Info().hold = HoldKind::Value;
    return builder;
}

template <class T>
template <class... A>
ClassBuilder<T>& ClassBuilder<T>::Event(std::string_view name, Engine::Event<A...> T::*field) {
    const auto proxy = [field](T& self, const Owner& owner) { return EventProxy::Of(&(self.*field), owner); };
    Detail::AddProperty(info_, name, MemberKind::Event, false, Detail::OwnedGetter<T>(proxy));
    return *this;
}

template <class T>
template <class... A>
ClassBuilder<T>& ClassBuilder<T>::StaticEvent(std::string_view name, Engine::Event<A...>* field) {
    const auto proxy = [field] { return EventProxy::Of(field, {}); };
    Detail::AddProperty(info_, name, MemberKind::Event, true, Detail::Declared<void, decltype(proxy)>{{proxy, {}}});
    return *this;
}

template <class T>
template <class... A>
ClassBuilder<T>& ClassBuilder<T>::StaticEvent(std::string_view name, Engine::Event<A...>& (*current)()) {
    const auto proxy = [current] { return EventProxy::Of(&current(), {}); };
    Detail::AddProperty(info_, name, MemberKind::Event, true, Detail::Declared<void, decltype(proxy)>{{proxy, {}}});
    return *this;
}

}  // namespace Engine::Script
