/*
 * Hands out table slots for live objects and takes them back, changing a slot's generation each
 * time so that Resolve can tell a stale handle from the slot's next object.
 */
#include "core/handle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

HandleTable& HandleTable::Instance() {
    static HandleTable table;
    return table;
}

uint32_t HandleTable::Acquire(Handled* object, uint32_t& generation) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    // Generation 0 means "none", so it is skipped when the counter wraps.
    if (++e.generation == 0) e.generation = 1;
    e.object = object;
    generation = e.generation;
    return slot;
}

// Clearing the object and raising the generation each cut off old handles. A new slot starts at
// generation 1, goes to 2 here and to 3 when Acquire reuses it.
void HandleTable::Release(uint32_t slot) {
    Entry& e = entries_[slot];
    e.object = nullptr;
    if (++e.generation == 0) e.generation = 1;
    free_.push_back(slot);
}

namespace Detail {

void ThrowDestroyed(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    throw DestroyedObjectError("The object of type '" + std::string(status == 0 ? name.get() : type.name()) +
                               "' has been destroyed but is still being used.");
}

}  // namespace Detail
}  // namespace Engine
