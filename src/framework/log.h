#pragma once
/// The log front that the scripts use most. It writes levelled, time-stamped lines into the engine
/// log, reports errors with one frame of the call stack and raises the error event, runs the
/// registered callbacks for every message that reaches the engine log on any thread, and, while
/// IsLogFile is on, appends every such message to the log file of the day.
///
/// A call without an argument list uses its text as it is; a call with one, even an empty one,
/// formats the text and raises Engine::FormatError, logging nothing, when its braces do not match.
/// Every operation may be called on any thread. The state needs no start: the level is Info and
/// the file is off until someone changes them, and nothing of it is reset by a restart.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/delegate.h"
#include "core/enum.h"
#include "core/error.h"
#include "engine/device/stack_trace.h"
#include "framework/log_args.h"

namespace Korvane {

/// A line is written when the current level is at most the line's own level.
KORVANE_ENUM(LogLevel, int32_t, All = 0, Trace = 1, Debug = 2, Info = 3, Warning = 4, Error = 5);

/// What a failed assertion raises, after it has been logged: a contract violation for the caller.
class AssertionError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// Values whose presence an object check or assertion tests: pointers, shared pointers, Refs.
template <class T>
concept Presence = !std::is_arithmetic_v<T> && std::is_constructible_v<bool, const T&>;

class Log {
public:
    using LogCallback =
        Engine::Delegate<void(const std::string& condition, const std::string& stackTrace, LogLevel level)>;
    using ErrorHandler = Engine::Delegate<void(const std::string& err)>;

    static LogLevel GetLogLevel();
    static void SetLogLevel(LogLevel level);
    /// Whether the process runs inside the editor: read from the device when the class is first
    /// used. It chooses the log folder and where LogConsole_MultiThread writes.
    static bool IsUnityEditor();
    static void SetIsUnityEditor(bool editor);

    // Writing: "[HH:mm:ss.ffff]" + text + "\n\n" into the engine log. Trace and Warning lines
    // become warning entries, Error lines error entries, the rest ordinary ones.

    static void Trace(std::string_view log);
    static void Trace(std::string_view log, LogArgs args);
    static void Debug(std::string_view log);
    static void Debug(std::string_view log, LogArgs args);
    static void Info(std::string_view log);
    static void Info(std::string_view log, LogArgs args);
    static void Warning(std::string_view err);
    static void Warning(std::string_view err, LogArgs args);
    static void LogWarning(std::string_view err);
    static void LogWarning(std::string_view err, LogArgs args);
    /// An error line with the caller's frame, then the error event with err alone.
    static void Error(std::string_view err);
    /// The same with err formatted first; the error event gets the formatted text.
    static void Error(std::string_view err, LogArgs args);
    static void LogError(std::string_view err, LogArgs args);
    /// The error line carries the frame at position `stack` of the call stack (GetTopStack 0, this
    /// operation 1, its caller 2). The error event is raised whatever the level.
    static void LogErrorWithStack(std::string_view err = "", int stack = 2);
    /// The error's message, its inner error's message (a nested exception) and a stack trace
    /// text: C++ errors carry none, so a border that has one, such as a script traceback, passes it.
    static void LogException(const std::exception& error, std::string_view stackTrace = {});
    /// Each value's text followed by ", ", as an Info line; a none value raises
    /// Engine::NullValueError.
    static void Logs(LogArgs values);
    /// In the editor an Info line; on a device one line on the process's standard output.
    static void LogConsole_MultiThread(std::string_view log);
    static void LogConsole_MultiThread(std::string_view log, LogArgs args);

    /// True when obj is present; otherwise logs "[!!!]" + (formatStr or "[Check Null] Failed!")
    /// formatted with args, as Error does, and gives false.
    template <Presence T>
    static bool Check(const T& obj, std::string_view formatStr = {}, LogArgs args = {}) {
        return CheckPresent(static_cast<bool>(obj), formatStr, args);
    }
    /// On failure (false, 0, none) logs "Assertion Failed!" with a frame and raises
    /// AssertionError "Assert".
    static void Assert(bool value);
    static void Assert(int32_t value);
    static void Assert(int64_t value);
    template <Presence T>
    static void Assert(const T& obj) {
        Assert(static_cast<bool>(obj));
    }
    /// The frame at position `stack` of a fresh capture, counted outwards from this operation and
    /// clamped to the outermost frame. Without debug information its file is empty and its line 0.
    static Engine::StackFrame GetTopStack(int stack = 2);

    // Callbacks: every message that reaches the engine log, on the thread that logged it, with
    // its level (errors Error, warnings Warning, everything else Info). They run one call at a
    // time in the order of registration.

    /// Adds a callback; the first one hooks the engine log for the rest of the process. A
    /// main-thread-only callback is posted to the main loop when the message comes from another
    /// thread; callbacks that enter the scripts must be added so.
    static void AddLogCallback(const LogCallback& callback, bool mainThreadOnly = false);
    /// Removes the latest registration of the callback.
    static void RemoveLogCallback(const LogCallback& callback);
    static void OnLogCallback(const std::string& condition, const std::string& stackTrace, LogLevel level);

    /// Error handlers get the text of every error, on the thread that logged it.
    static void AddLogErrorEvent(const ErrorHandler& handler, bool mainThreadOnly = false);
    static void RemoveLogErrorEvent(const ErrorHandler& handler);

    // The log file: "game_<year>_<month>_<day>.log" in "logs/", below the working folder in the
    // editor and below the persistent data folder on a device. The date is taken at every call,
    // so writing moves to a new file at local midnight. Every write holds the one log-file lock.

    /// Appends condition + stackTrace + "\n\n", or condition + "\n\n" for errors; a failed write
    /// is reported once into the file as "LogFileError: <condition>, <failure>".
    static void LogFileCallbackHandler(const std::string& condition, const std::string& stackTrace, LogLevel level);
    static bool IsLogFile();
    /// On: every message that reaches the engine log from now on goes to the file.
    static void SetIsLogFile(bool value);
    static std::string GetLogPath();
    static bool HasLogFile();
    static void LogToFile(std::string_view text);
    /// Writes the text as it is, creating the folder. Without append the file must be new:
    /// an existing one raises Engine::IoError and nothing is written.
    static void LogToFile(std::string_view text, bool append);

private:
    static void DoLog(std::string_view text, const LogArgs* args, LogLevel level);
    static bool CheckPresent(bool present, std::string_view formatStr, LogArgs args);
    static void RaiseErrorEvent(const std::string& err);
};

/// The same front under another name.
class Logger : public Log {};

}  // namespace Korvane
