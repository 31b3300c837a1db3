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

/// The registry's side of a declaration, out of line: only the thunks depend on the member.
std::string MemberPath(const ClassInfo& info, std::string_view name);
Member& NewMember(ClassInfo& info, std::string_view name, MemberKind kind, bool isStatic);
/// Adds an overload to the method of that name, declaring the method when it is new.
void AddOverload(ClassInfo& info, std::string_view name, bool isStatic, std::shared_ptr<Callable> callable);
void AddMeta(ClassInfo& info, std::string_view name, std::shared_ptr<Callable> callable);
/// Makes the last declared member a setting.
void MarkSetting(ClassInfo& info, SettingOps ops);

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
        info_.constructors.push_back(MakeStatic(info_.fullName, std::move(factory), std::move(defaults), 2));
        return *this;
    }

    template <class F, class D = Defaults<>>
    ClassBuilder& Method(std::string_view name, F method, D defaults = {}) {
        AddOverload(name, false, MakeMethod<T>(Detail::MemberPath(info_, name), method, std::move(defaults)));
        return *this;
    }
    template <class F, class D = Defaults<>>
    ClassBuilder& Static(std::string_view name, F function, D defaults = {}) {
        AddOverload(name, true, MakeStatic(Detail::MemberPath(info_, name), function, std::move(defaults)));
        return *this;
    }

    /// A property from a getter and, optionally, a setter: member functions, or free functions that
    /// take the object first.
    template <class G>
    ClassBuilder& Property(std::string_view name, G getter) {
        Member& m = NewMember(name, MemberKind::Property, false);
        m.getter = MakeMethod<T>(Detail::MemberPath(info_, name), getter);
        return *this;
    }
    template <class G, class S>
    ClassBuilder& Property(std::string_view name, G getter, S setter) {
        Member& m = NewMember(name, MemberKind::Property, false);
        m.getter = MakeMethod<T>(Detail::MemberPath(info_, name), getter);
        m.setter = MakeSetter(name, setter);
        return *this;
    }
    /// A field, read and written by scripts. A list or map field is a live view, not a copy.
    template <class V>
    ClassBuilder& Field(std::string_view name, V T::*field) {
        if constexpr (IsContainer<V>) {
            Member& m = NewMember(name, MemberKind::Container, false);
            m.getter = MakeOwnedGetter<T>(Detail::MemberPath(info_, name), [field](T& self, const Owner& owner) {
                return ContainerView::Of(&(self.*field), owner);
            });
            return *this;
        }
        Member& m = NewMember(name, MemberKind::Property, false);
        m.getter =
            MakeMethod<T>(Detail::MemberPath(info_, name), [field](const T& self) -> const V& { return self.*field; });
        m.setter = MakeSetter(name, [field](T& self, const V& value) { self.*field = value; });
        return *this;
    }
    /// A field that templates set and copy, and that scripts see.
    template <class V>
    ClassBuilder& Setting(std::string_view name, V T::*field) {
        Field(name, field);
        Detail::MarkSetting(info_, MakeSettingOps(field));
        return *this;
    }
    /// A property that templates set and copy, and that scripts see: for values whose change
    /// the object must hear of.
    template <class G, class S>
    ClassBuilder& Setting(std::string_view name, G getter, S setter) {
        Property(name, getter, setter);
        Detail::MarkSetting(info_, MakeSettingOps<T>(getter, setter));
        return *this;
    }

    template <class G>
    ClassBuilder& StaticProperty(std::string_view name, G getter) {
        Member& m = NewMember(name, MemberKind::Property, true);
        m.getter = MakeStatic(Detail::MemberPath(info_, name), getter);
        return *this;
    }
    template <class G, class S>
    ClassBuilder& StaticProperty(std::string_view name, G getter, S setter) {
        Member& m = NewMember(name, MemberKind::Property, true);
        m.getter = MakeStatic(Detail::MemberPath(info_, name), getter);
        m.setter = MakeStaticSetter(name, setter);
        return *this;
    }
    template <class V>
    ClassBuilder& StaticField(std::string_view name, V* field) {
        if constexpr (IsContainer<V>) {
            Member& m = NewMember(name, MemberKind::Container, true);
            m.getter = MakeStatic(Detail::MemberPath(info_, name), [field] { return ContainerView::Of(field, {}); });
            return *this;
        }
        Member& m = NewMember(name, MemberKind::Property, true);
        m.getter = MakeStatic(Detail::MemberPath(info_, name), [field]() -> const V& { return *field; });
        m.setter = MakeStaticSetter(name, [field](const V& value) { *field = value; });
        return *this;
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
        Detail::AddMeta(info_, name, MakeStatic(Detail::MemberPath(info_, name), function));
        return *this;
    }

private:
    Member& NewMember(std::string_view name, MemberKind kind, bool isStatic) {
        return Detail::NewMember(info_, name, kind, isStatic);
    }
    void AddOverload(std::string_view name, bool isStatic, std::shared_ptr<Callable> callable) {
        Detail::AddOverload(info_, name, isStatic, std::move(callable));
    }
    /// Instance setters take (object, value); static ones read the value at stack index 3, after
    /// the class table and the key of __newindex.
    template <class S>
    std::shared_ptr<Callable> MakeSetter(std::string_view name, S setter) {
        return MakeMethod<T>(Detail::MemberPath(info_, name), setter);
    }
    template <class S>
    std::shared_ptr<Callable> MakeStaticSetter(std::string_view name, S setter) {
        return MakeStatic(Detail::MemberPath(info_, name), setter, Defaults<>{}, 3);
    }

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
    Member& m = NewMember(name, MemberKind::Event, false);
    m.getter = MakeOwnedGetter<T>(Detail::MemberPath(info_, name), [field](T& self, const Owner& owner) {
        return EventProxy::Of(&(self.*field), owner);
    });
    return *this;
}

template <class T>
template <class... A>
ClassBuilder<T>& ClassBuilder<T>::StaticEvent(std::string_view name, Engine::Event<A...>* field) {
    Member& m = NewMember(name, MemberKind::Event, true);
    m.getter = MakeStatic(Detail::MemberPath(info_, name), [field] { return EventProxy::Of(field, {}); });
    return *this;
}

template <class T>
template <class... A>
ClassBuilder<T>& ClassBuilder<T>::StaticEvent(std::string_view name, Engine::Event<A...>& (*current)()) {
    Member& m = NewMember(name, MemberKind::Event, true);
    m.getter = MakeStatic(Detail::MemberPath(info_, name), [current] { return EventProxy::Of(&current(), {}); });
    return *this;
}

}  // namespace Engine::Script
