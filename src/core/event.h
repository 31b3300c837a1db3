#pragma once
/// A list of listeners that is safe to change while it is being raised: a listener added during a
/// walk is first called by the next one, and a removed one is not called again, not even later in
/// the same walk. Listeners run in the order they were added.
#include <cstddef>
#include <vector>

#include "core/delegate.h"

namespace Engine {

template <class... A>
class Event {
public:
    using Listener = Delegate<void(A...)>;

    void Add(Listener listener) {
        if (listener == nullptr) return;
        entries_.push_back({std::move(listener), false});
    }
    /// Removes the most recent registration of an equal listener; true when there was one.
    bool Remove(const Listener& listener) {
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (!e.removed && e.listener == listener) {
                if (walking_) {
                    e.removed = true;
                    dirty_ = true;
                } else {
                    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return true;
            }
        }
        return false;
    }
    void Clear() {
        if (walking_) {
            for (auto& e : entries_)
                e.removed = true;
            dirty_ = true;
        } else {
            entries_.clear();
        }
    }
    bool Contains(const Listener& listener) const {
        for (const auto& e : entries_) {
            if (!e.removed && e.listener == listener) return true;
        }
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : entries_)
            n += e.removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    Event& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    Event& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

    /// Calls every listener. An exception from one ends the walk and reaches the caller.
    void Invoke(A... args) {
        const size_t count = entries_.size();
        ++walking_;
        struct Done {
            Event* self;
            ~Done() {
                if (--self->walking_ == 0 && self->dirty_) self->Compact();
            }
        } done{this};
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            Listener listener = entries_[i].listener;  // the list may grow while it runs
            listener(args...);
        }
    }
    void operator()(A... args) { Invoke(args...); }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
