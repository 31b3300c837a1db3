/*
 * Registers a listener with the engine log and stores what it hears under a mutex, since entries
 * may arrive on any thread.
 */
#pragma once
/// Records every entry of the engine log, from any thread, while it lives, and keeps standard
/// error quiet meanwhile.
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/log.h"

namespace Korvane::Testing {

class EngineLogRecorder {
public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        Engine::LogType type;
    };

    // The console is switched off here and switched on again at the end, whatever it was before.
    EngineLogRecorder() {
        Engine::Debug::SetConsole(false);
        Engine::Debug::AddThreadedListener(listener_);
    }
    ~EngineLogRecorder() {
        // The listener writes to members of this object, so it must be removed before they are
        // destroyed.
        Engine::Debug::RemoveThreadedListener(listener_);
        Engine::Debug::SetConsole(true);
    }
    // The listener captures this, so a copy would record into the object it was copied from.
    EngineLogRecorder(const EngineLogRecorder&) = delete;
    EngineLogRecorder& operator=(const EngineLogRecorder&) = delete;

    // Returns a copy taken under the lock, so the caller can walk it while new entries arrive.
    std::vector<Entry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    // Kept as a member because removal needs the same listener that was added.
    Engine::Debug::Listener listener_ = Engine::Debug::Listener::From(
        [this](const std::string& message, const std::string& stackTrace, Engine::LogType type) {
            std::lock_guard lock(mutex_);
            entries_.push_back({message, stackTrace, type});
        });
};

}  // namespace Korvane::Testing
