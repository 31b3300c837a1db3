/*
 * Carries each log message from the calling thread to standard error, then to the threaded
 * listeners, then to the main-thread listeners. Write is the one path for all kinds, and the
 * filter is tested there before any other work. Settings, listener lists and locks sit in one
 * shared state, while per-thread counters keep a listener that logs from being called again by its
 * own message.
 */
#include "engine/scene/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "core/event.h"
#include "engine/device/stack_trace.h"

namespace Engine {

namespace {

struct LogState {
    std::atomic<int> filter{static_cast<int>(LogType::Log)};
    std::atomic<bool> console{true};
    // Until SetMainThread is called, the main thread is the one that first touched the log, since
    // State() builds this on first use.
    std::thread::id mainThread = std::this_thread::get_id();
    Event<const std::string&, const std::string&, LogType> mainListeners;
    // Recursive because a threaded listener runs with this lock held and may itself add or remove
    // threaded listeners, which locks again on the same thread.
    std::recursive_mutex threadedMutex;
    Event<const std::string&, const std::string&, LogType> threadedListeners;
    // Mirrors the list's size so that Write can skip the lock when nobody listens.
    std::atomic<int> threadedCount{0};
    std::mutex consoleMutex;
};

LogState& State() {
    static LogState state;
    return state;
}

/// Errors, asserts and exceptions carry the host call stack.
bool CapturesStack(LogType type) {
    return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

// A lower rank is more severe. The enum's own numbers cannot serve: Exception is 4 there but ranks
// 0 here, level with Error.
int Severity(LogType type) {
    switch (type) {
        case LogType::Exception:
        case LogType::Error:
            return 0;
        case LogType::Assert:
            return 1;
        case LogType::Warning:
            return 2;
        default:
            return 3;
    }
}

thread_local int tInsideMain = 0;
thread_local int tInsideThreaded = 0;

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message); }

void Debug::LogException(const std::exception& error, std::string_view where) {
    std::string text = error.what();
    if (!where.empty()) text = std::string(where) + ": " + text;
    Write(LogType::Exception, text);
}

void Debug::SetFilter(LogType filter) { State().filter = static_cast<int>(filter); }
LogType Debug::Filter() { return static_cast<LogType>(State().filter.load()); }
// With the filter at Warning (rank 2), an assert (1) passes and an ordinary entry (3) is dropped.
bool Debug::Passes(LogType type) { return Severity(type) <= Severity(Filter()); }

void Debug::Write(LogType type, std::string_view message) {
    LogState& s = State();
    if (!Passes(type)) return;
    // Listeners take a std::string and the %s below needs a terminated one, which a string_view
    // does not promise.
    const std::string text(message);
    const std::string trace = CapturesStack(type) ? StackTrace::CaptureText(1) : std::string();
    if (s.console) {
        const char* prefix = type == LogType::Log ? "" : type == LogType::Warning ? "warning: " : "error: ";
        // Held for the print alone and released before listeners run, so a listener that logs can
        // take it again.
        std::lock_guard lock(s.consoleMutex);
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    if (s.threadedCount.load() > 0 && tInsideThreaded == 0) {
        std::lock_guard lock(s.threadedMutex);
        ++tInsideThreaded;
        try {
            s.threadedListeners.Invoke(text, trace, type);
        } catch (const std::exception& e) {
            // Printed directly, not through Write, so a failing listener does not set off another
            // log call.
            std::fprintf(stderr, "error: a log listener failed: %s\n", e.what());
        }
        --tInsideThreaded;
    }
    if (IsMainThread() && tInsideMain == 0) {
        ++tInsideMain;
        try {
            s.mainListeners.Invoke(text, trace, type);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: a log listener failed: %s\n", e.what());
        }
        --tInsideMain;
    }
}

// Unlike the threaded pair, this takes no lock, and Write invokes the list only on the main
// thread, so changes belong on that thread too.
void Debug::AddListener(const Listener& listener) { State().mainListeners.Add(listener); }
void Debug::RemoveListener(const Listener& listener) { State().mainListeners.Remove(listener); }

void Debug::AddThreadedListener(const Listener& listener) {
    LogState& s = State();
    std::lock_guard lock(s.threadedMutex);
    s.threadedListeners.Add(listener);
    s.threadedCount = static_cast<int>(s.threadedListeners.Count());
}

void Debug::RemoveThreadedListener(const Listener& listener) {
    LogState& s = State();
    std::lock_guard lock(s.threadedMutex);
    s.threadedListeners.Remove(listener);
    s.threadedCount = static_cast<int>(s.threadedListeners.Count());
}

void Debug::SetConsole(bool enabled) { State().console = enabled; }
void Debug::SetMainThread() { State().mainThread = std::this_thread::get_id(); }
bool Debug::IsMainThread() { return std::this_thread::get_id() == State().mainThread; }

}  // namespace Engine
