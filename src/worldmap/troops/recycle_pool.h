#pragma once
/// A free list of pooled troop objects. It hands out its last element first, grows without limit
/// and is never trimmed. An object carries the mark of being pooled, so giving it back twice is
/// told apart from giving it back once: the second time is logged and changes nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/log.h"

namespace Korvane {

template <class T>
class RecyclePool {
public:
    explicit RecyclePool(size_t capacity = 0) { _free.reserve(capacity); }

    std::shared_ptr<T> Take() {
        if (_free.empty()) return std::make_shared<T>();
        std::shared_ptr<T> object = std::move(_free.back());
        _free.pop_back();
        object->_pooled = false;
        return object;
    }

    /// Recycles the object and parks it; false (and an error naming `kind`) when it is pooled
    /// already.
    bool Give(const std::shared_ptr<T>& object, std::string_view kind) {
        if (!object) return false;
        if (object->_pooled) {
            Engine::Debug::LogError(std::string(kind) + " released twice; it stays pooled once");
            return false;
        }
        object->OnRecycle();
        object->_pooled = true;
        _free.push_back(object);
        return true;
    }

    void Clear() { _free.clear(); }
    size_t Count() const { return _free.size(); }

private:
    std::vector<std::shared_ptr<T>> _free;
};

}  // namespace Korvane
