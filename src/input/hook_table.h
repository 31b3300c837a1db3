#pragma once
/// A table of callbacks under string keys, walked in registration order. Registering under a key
/// already present replaces that entry's callback in place. The table may change while it is
/// walked: an entry added during a walk is first called in the next one, and a removed one is not
/// called again.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/delegate.h"

namespace Korvane {

template <class Signature>
class HookTable;

template <class R, class... A>
class HookTable<R(A...)> {
public:
    using Hook = Engine::Delegate<R(A...)>;

    void Set(const std::string& id, Hook hook) {
        for (Entry& e : entries_) {
            if (!e.removed && e.id == id) {
                e.hook = std::move(hook);
                return;
            }
        }
        entries_.push_back({id, std::move(hook), false});
    }

    void Remove(std::string_view id) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].removed || entries_[i].id != id) continue;
            if (walks_ > 0) {
                entries_[i].removed = true;
                entries_[i].hook = nullptr;
                pendingRemovals_ = true;
            } else {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    void Clear() {
        if (walks_ == 0) {
            entries_.clear();
            return;
        }
        for (Entry& e : entries_) {
            e.removed = true;
            e.hook = nullptr;
        }
        pendingRemovals_ = true;
    }

    bool Contains(std::string_view id) const {
        for (const Entry& e : entries_)
            if (!e.removed && e.id == id) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_)
            n += e.removed ? 0 : 1;
        return n;
    }

    /// Calls the entries present when the walk began, in order, and hands each result to `stop`;
    /// the walk ends at the first result for which `stop` is true. An exception from a callback
    /// ends the walk and passes on.
    template <class Stop, class... Args>
    void Walk(Stop&& stop, Args&&... args) {
        WalkGuard guard(*this);
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            const Hook hook = entries_[i].hook;  // the entry may be replaced or removed inside the call
            if constexpr (std::is_void_v<R>) {
                hook(args...);
            } else {
                if (stop(hook(args...))) return;
            }
        }
    }

private:
    struct Entry {
        std::string id;
        Hook hook;
        bool removed;
    };
    struct WalkGuard {
        HookTable& table;
        explicit WalkGuard(HookTable& t) : table(t) { ++table.walks_; }
        ~WalkGuard() {
            if (--table.walks_ > 0 || !table.pendingRemovals_) return;
            std::erase_if(table.entries_, [](const Entry& e) { return e.removed; });
            table.pendingRemovals_ = false;
        }
    };

    std::vector<Entry> entries_;
    int walks_ = 0;
    bool pendingRemovals_ = false;
};

}  // namespace Korvane
