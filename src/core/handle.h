#pragma once
/// Generation-checked handles. Scene objects and components derive from `Handled`, and everything
/// that points at them holds a `Ref<T>`: a slot and a generation. Once the object is destroyed
/// every Ref to it is false, and using it throws `DestroyedObjectError`. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/error.h"

namespace Engine {

class Handled;

/// The process-wide slot table behind every Ref.
class HandleTable {
public:
    static HandleTable& Instance();

    uint32_t Acquire(Handled* object, uint32_t& generation);
    /// Ends the object's handles: its slot may be reused under a new generation.
    void Release(uint32_t slot);
    Handled* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    size_t LiveCount() const { return entries_.size() - free_.size(); }

private:
    struct Entry {
        Handled* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
};

/// Base of objects that are held through Ref<T>. Its handle is valid from construction until
/// `ReleaseHandle`, which the owner calls when the object is destroyed.
class Handled {
public:
    Handled() { slot_ = HandleTable::Instance().Acquire(this, generation_); }
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled() { ReleaseHandle(); }

    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const { return generation_; }
    /// False once the object has been destroyed, although its memory may still be there.
    bool IsAlive() const { return HandleTable::Instance().Resolve(slot_, generation_) == this; }

protected:
    void ReleaseHandle() {
        if (IsAlive()) HandleTable::Instance().Release(slot_);
    }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace Detail {
[[noreturn]] void ThrowDestroyed(const std::type_info& type);
}

/// A checked reference to a Handled object: false once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot_ = object->HandleSlot();
            generation_ = object->HandleGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or null once it is destroyed.
    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(HandleTable::Instance().Resolve(slot_, generation_));
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The object, or throws when it is gone.
    T* Checked() const {
        T* object = Get();
        if (!object) Detail::ThrowDestroyed(typeid(T));
        return object;
    }

    /// A Ref of another type when the object is one, else none.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    /// Identity: two Refs are equal when they were made from the same object, and a Ref to a
    /// destroyed object equals none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        if (!*this || !other) return !*this && !other;
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const T* object) const { return Get() == object; }

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

private:
    template <class U>
    friend class Ref;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 means none
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        return std::hash<uint64_t>()((uint64_t(ref.Slot()) << 32) | ref.Generation());
    }
};
