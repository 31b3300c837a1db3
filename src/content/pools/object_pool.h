#pragma once
/// A typed pool of plain objects: a stack that never creates, with optional callbacks on taking
/// and giving back. `countAll` is the owner's count; the pool never changes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/error.h"
#include "engine/scene/log.h"

namespace Korvane {

/// What typed pools share, so that one map can hold pools of every type.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
};

template <class T>
class ObjectPool : public IObjectPool {
public:
    using Action = std::function<void(const std::shared_ptr<T>&)>;

    ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    /// Throws on an empty pool.
    std::shared_ptr<T> Get() {
        if (m_Stack.empty()) throw Engine::InvalidOperationError("The object pool is empty");
        auto element = std::move(m_Stack.back());
        m_Stack.pop_back();
        if (m_ActionOnGet) m_ActionOnGet(element);
        return element;
    }

    void Release(std::shared_ptr<T> element) {
        if (!m_Stack.empty() && m_Stack.back() == element) {
            Engine::Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
        }
        if (m_ActionOnRelease) m_ActionOnRelease(element);
        m_Stack.push_back(std::move(element));
    }

    int32_t countAll = 0;
    int32_t countInactive() const { return static_cast<int32_t>(m_Stack.size()); }
    int32_t countActive() const { return countAll - countInactive(); }

private:
    std::vector<std::shared_ptr<T>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

}  // namespace Korvane
