#pragma once
/// A first-in, first-out queue that any thread may fill and any thread may empty. It is where the
/// socket threads hand records and events to the main thread.
#include <deque>
#include <mutex>
#include <optional>

namespace Korvane {

template <class T>
class ConcurrentQueue {
public:
    void Push(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    std::optional<T> TryPop() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return items_.empty();
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    /// Drops everything queued; an item pushed at the same time is either dropped or kept whole.
    void Clear() {
        std::deque<T> old;
        std::lock_guard lock(mutex_);
        old.swap(items_);
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace Korvane
