#pragma once
/// Test records of the engine log. While one lives, standard error stays quiet and the entries the
/// test looks for are kept: `LogRecord` keeps every entry, `ErrorLog` only errors and exceptions.
#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/log.h"

namespace Engine::Testing {

/// Which entries a record hears: those written on the main thread, as the engine hands them out,
/// or those of every thread at the moment they are written.
enum class LogThreads { Main, All };

/// Listens to the engine log with standard error quiet, for as long as it lives.
class QuietLogListener {
public:
    QuietLogListener(Debug::Listener listener, LogThreads threads) : listener_(listener), threads_(threads) {
        Debug::SetConsole(false);
        if (threads_ == LogThreads::All) {
            Debug::AddThreadedListener(listener_);
        } else {
            Debug::AddListener(listener_);
        }
    }
    ~QuietLogListener() {
        if (threads_ == LogThreads::All) {
            Debug::RemoveThreadedListener(listener_);
        } else {
            Debug::RemoveListener(listener_);
        }
        Debug::SetConsole(true);
    }
    QuietLogListener(const QuietLogListener&) = delete;
    QuietLogListener& operator=(const QuietLogListener&) = delete;

private:
    Debug::Listener listener_;
    LogThreads threads_;
};

/// Every entry of the engine log while it lives.
class LogRecord {
public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        LogType type;
    };

    explicit LogRecord(LogThreads threads = LogThreads::Main) : listening_(Listener(), threads) {}

    /// A copy of the entries so far, safe while other threads write.
    std::vector<Entry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }
    /// The index of the first entry after `from` whose message contains `part`, or -1.
    int Find(std::string_view part, int from = -1) const {
        std::lock_guard lock(mutex_);
        for (int i = from + 1; i < static_cast<int>(entries_.size()); ++i) {
            if (entries_[static_cast<size_t>(i)].message.find(part) != std::string::npos) return i;
        }
        return -1;
    }
    bool Has(std::string_view part) const { return Find(part) >= 0; }
    int Count(std::string_view part) const {
        int n = 0;
        for (int i = Find(part); i >= 0; i = Find(part, i))
            ++n;
        return n;
    }
    Entry At(int index) const {
        std::lock_guard lock(mutex_);
        return entries_.at(static_cast<size_t>(index));
    }

private:
    Debug::Listener Listener() {
        return Debug::Listener::From([this](const std::string& message, const std::string& stackTrace, LogType type) {
            std::lock_guard lock(mutex_);
            entries_.push_back({message, stackTrace, type});
        });
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    QuietLogListener listening_;  // last: it stops listening before the entries go
};

/// The engine log's errors and exceptions on the main thread while it lives.
class ErrorLog {
public:
    ErrorLog() = default;

    std::vector<std::string> errors;
    /// Whether one error mentions every one of `parts`.
    bool Has(std::initializer_list<std::string_view> parts) const {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return std::all_of(parts.begin(), parts.end(), [&](std::string_view p) { return e.find(p) != e.npos; });
        });
    }

private:
    QuietLogListener listening_{
        Debug::Listener::From([this](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Exception) errors.push_back(message);
        }),
        LogThreads::Main};
};

}  // namespace Engine::Testing
