#pragma once
/// The one running instance of a KV log class, as the static `Instance` of each of them. Threads
/// that log take a shared copy, so tearing the instance down on the main thread never frees it
/// under them. The slot is never destroyed: no late log call can meet a destroyed lock at exit.
#include <memory>
#include <mutex>
#include <utility>

namespace Korvane::KVDebug {

template <class T>
class InstanceSlot {
public:
    std::shared_ptr<T> Get() {
        std::lock_guard lock(mutex_);
        return instance_;
    }
    void Set(std::shared_ptr<T> instance) {
        std::shared_ptr<T> old;
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(instance_, std::move(instance));
        }
        // `old` is released outside the lock: its destructor may wait for a writer thread.
    }

private:
    std::mutex mutex_;
    std::shared_ptr<T> instance_;
};

/// The slot of one class, made on first use and kept to the end of the process.
template <class T>
InstanceSlot<T>& SlotOf() {
    static auto* slot = new InstanceSlot<T>();
    return *slot;
}

}  // namespace Korvane::KVDebug
