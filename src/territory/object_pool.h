#pragma once
/// A free list of territory objects, one per type and generation, that hands out the object
/// released last and grows without limit. An object goes back recycled: `Release` calls its
/// `Recycle()`. Calculators of several names run their workers side by side, so the list locks.
#include <concepts>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Korvane::Territory {

/// A poolable object: made by default construction, put back into that state by `Recycle()`.
template <class T>
concept Recyclable = std::default_initializable<T> && requires(T& item) {
    item.Recycle();
};

template <Recyclable T, class Generation>
class ObjectPool {
public:
    static ObjectPool& Instance() {
        static ObjectPool pool;
        return pool;
    }

    /// The object released last, or a new one when the list is empty.
    std::unique_ptr<T> GetOne() {
        {
            std::lock_guard lock(mutex_);
            if (!m_pool.empty()) {
                std::unique_ptr<T> item = std::move(m_pool.back());
                m_pool.pop_back();
                return item;
            }
        }
        return std::make_unique<T>();
    }

    void Release(std::unique_ptr<T> item) {
        if (!item) return;
        item->Recycle();
        std::lock_guard lock(mutex_);
        m_pool.push_back(std::move(item));
    }

    size_t Count() const {
        std::lock_guard lock(mutex_);
        return m_pool.size();
    }

private:
    ObjectPool() = default;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<T>> m_pool;
};

}  // namespace Korvane::Territory
