#pragma once
/// A small pool of reusable items: made by a generator, ended by a destroyer, at most
/// `maximum` + 1 items kept waiting, the oldest handed out first.
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "core/error.h"

namespace Korvane {

template <class T>
class AudioPool {
public:
    AudioPool(std::function<T()> objectGenerator, std::function<void(T)> objectDestroy, size_t maximum)
        : generator_(std::move(objectGenerator)), destroyer_(std::move(objectDestroy)), maximum_(maximum) {
        if (!generator_) throw Engine::ArgumentError("objectGenerator");
        if (!destroyer_) throw Engine::ArgumentError("objectDestroy");
    }

    T GetObject() {
        if (queue_.empty()) return generator_();
        T item = std::move(queue_.front());
        queue_.pop_front();
        return item;
    }

    /// Queues the item, or destroys it once more than `maximum` are waiting.
    void PutObject(T item) {
        if (queue_.size() > maximum_) {
            destroyer_(std::move(item));
            return;
        }
        queue_.push_back(std::move(item));
    }

    size_t Count() const { return queue_.size(); }

private:
    std::function<T()> generator_;
    std::function<void(T)> destroyer_;
    size_t maximum_;
    std::deque<T> queue_;
};

}  // namespace Korvane
