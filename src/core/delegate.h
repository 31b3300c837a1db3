#pragma once
/// Callbacks that compare equal by target and function, so that a listener can be removed by
/// naming it again. A delegate does nothing once its target is gone: a member function bound to a
/// shared object holds it weakly, one bound to a scene object through its Ref.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/handle.h"

namespace Engine {

template <class Signature>
class Delegate;

/// What a delegate calls. The script layer adds its own kind for Lua functions.
template <class R, class... A>
class DelegateTarget {
public:
    virtual ~DelegateTarget() = default;
    virtual bool Alive() const = 0;
    virtual R Invoke(A... args) = 0;
    /// Same target and same function. Called only with a target of the same dynamic type.
    virtual bool Same(const DelegateTarget& other) const = 0;
    /// A value that every target `Same` to this one shares and that never changes. A kind that
    /// cannot give one keeps 0, which is correct but puts all its delegates in one hash bucket.
    virtual size_t Hash() const { return 0; }
};

template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Target = DelegateTarget<R, A...>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(R (*function)(A...)) {
        if (function) target_ = std::make_shared<FreeTarget>(function);
    }
    explicit Delegate(std::shared_ptr<Target> target) : target_(std::move(target)) {}

    /// A member function on a shared object, held weakly.
    template <class T>
    static Delegate Bind(const std::shared_ptr<T>& object, R (T::*method)(A...)) {
        return Delegate(std::make_shared<WeakTarget<T>>(object, method));
    }
    /// A member function on a scene object or component.
    template <class T>
    requires std::is_base_of_v<Handled, T>
    static Delegate Bind(T* object, R (T::*method)(A...)) {
        return Delegate(std::make_shared<RefTarget<T>>(object, method));
    }
    /// Any callable. Such a delegate equals only its own copies.
    template <class F>
    static Delegate From(F&& function) {
        return Delegate(std::make_shared<FunctorTarget<std::decay_t<F>>>(std::forward<F>(function)));
    }

    /// Whether calling would reach a live target.
    explicit operator bool() const { return target_ && target_->Alive(); }

    /// Calls the target; once it is gone, does nothing and gives a default value.
    R operator()(A... args) const {
        if (!target_ || !target_->Alive()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        // Keep the target while it runs, even if the last other copy is dropped inside.
        std::shared_ptr<Target> keep = target_;
        return keep->Invoke(std::forward<A>(args)...);
    }

    bool operator==(const Delegate& other) const {
        if (target_ == other.target_) return true;
        if (!target_ || !other.target_) return false;
        const Target& a = *target_;
        const Target& b = *other.target_;
        return typeid(a) == typeid(b) && a.Same(b);
    }
    bool operator==(std::nullptr_t) const { return !target_; }

    const std::shared_ptr<Target>& GetTarget() const { return target_; }

    /// Agrees with ==: the kind of target and what that kind compares.
    size_t Hash() const {
        if (!target_) return 0;
        const Target& t = *target_;
        return typeid(t).hash_code() ^ (t.Hash() * 0x9E3779B97F4A7C15ull);
    }

private:
    class FreeTarget final : public Target {
    public:
        explicit FreeTarget(R (*f)(A...)) : f_(f) {}
        bool Alive() const override { return true; }
        R Invoke(A... args) override { return f_(std::forward<A>(args)...); }
        bool Same(const Target& other) const override { return static_cast<const FreeTarget&>(other).f_ == f_; }
        size_t Hash() const override { return std::hash<R (*)(A...)>()(f_); }

    private:
        R (*f_)(A...);
    };

    template <class T>
    class WeakTarget final : public Target {
    public:
        WeakTarget(const std::shared_ptr<T>& object, R (T::*method)(A...)) : object_(object), method_(method) {}
        bool Alive() const override { return !object_.expired(); }
        R Invoke(A... args) override {
            auto object = object_.lock();
            if constexpr (std::is_void_v<R>) {
                if (object) ((*object).*method_)(std::forward<A>(args)...);
            } else {
                return object ? ((*object).*method_)(std::forward<A>(args)...) : R{};
            }
        }
        bool Same(const Target& other) const override {
            const auto& o = static_cast<const WeakTarget&>(other);
            return o.method_ == method_ && !o.object_.owner_before(object_) && !object_.owner_before(o.object_);
        }

    private:
        std::weak_ptr<T> object_;
        R (T::*method_)(A...);
    };

    template <class T>
    class RefTarget final : public Target {
    public:
        RefTarget(T* object, R (T::*method)(A...)) : object_(object), method_(method) {}
        bool Alive() const override { return static_cast<bool>(object_); }
        R Invoke(A... args) override {
            T* object = object_.Get();
            if constexpr (std::is_void_v<R>) {
                if (object) (object->*method_)(std::forward<A>(args)...);
            } else {
                return object ? (object->*method_)(std::forward<A>(args)...) : R{};
            }
        }
        bool Same(const Target& other) const override {
            const auto& o = static_cast<const RefTarget&>(other);
            return o.method_ == method_ && o.object_.Slot() == object_.Slot() &&
                   o.object_.Generation() == object_.Generation();
        }
        // The handle is kept even after the object is gone, so this does not change when it dies.
        size_t Hash() const override { return std::hash<Ref<T>>()(object_); }

    private:
        Ref<T> object_;
        R (T::*method_)(A...);
    };

    template <class F>
    class FunctorTarget final : public Target {
    public:
        template <class G, class = std::enable_if_t<!std::is_same_v<std::decay_t<G>, FunctorTarget>>>
        explicit FunctorTarget(G&& f) : f_(std::forward<G>(f)) {}
        bool Alive() const override { return true; }
        R Invoke(A... args) override { return f_(std::forward<A>(args)...); }
        bool Same(const Target& other) const override { return &other == this; }
        size_t Hash() const override { return std::hash<const void*>()(this); }

    private:
        F f_;
    };

    std::shared_ptr<Target> target_;
};

}  // namespace Engine

template <class Signature>
struct std::hash<Engine::Delegate<Signature>> {
    size_t operator()(const Engine::Delegate<Signature>& delegate) const noexcept { return delegate.Hash(); }
};
