#pragma once
/// The engine log: ordinary, warning and error entries from any thread, written to standard error
/// and reported to listeners. A main-thread listener hears the messages of the main thread inside
/// the logging call; a threaded listener hears every message on the thread that logged it, one at
/// a time. A filter drops the kinds less severe than it.
#include <string>
#include <string_view>

#include "core/delegate.h"
#include "core/enum.h"

namespace Engine {

KORVANE_ENUM(LogType, int32_t, Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4);

class Debug {
public:
    using Listener = Delegate<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    /// An error caught at a border; `where` says what was running.
    static void LogException(const std::exception& error, std::string_view where = {});
    static void Write(LogType type, std::string_view message);

    /// Log lets every kind through, Warning warnings and worse, Error only errors, asserts and
    /// exceptions.
    static void SetFilter(LogType filter);
    static LogType Filter();
    static bool Passes(LogType type);

    static void AddListener(const Listener& listener);
    static void RemoveListener(const Listener& listener);
    static void AddThreadedListener(const Listener& listener);
    static void RemoveThreadedListener(const Listener& listener);

    /// Standard error can be silenced, e.g. by tests that provoke errors on purpose.
    static void SetConsole(bool enabled);

    /// The engine's main thread: the one whose messages reach the main-thread listeners.
    static void SetMainThread();
    static bool IsMainThread();
};

}  // namespace Engine
