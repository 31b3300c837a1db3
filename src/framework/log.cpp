#include "framework/log.h"

#include <algorithm>
#include <cstdio>

#include "core/format.h"
#include "core/time.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "framework/log_state.h"

// The frame that an error line names is counted on the call stack, so the functions between the
// caller and the capture are never inlined, and this file is built without sibling calls (see
// CMakeLists.txt): a tail call would drop the caller's frame.

namespace Korvane {

namespace LogDetail {

namespace {

LogState* MakeState() {
    auto* state = new LogState();
    try {
        state->editor = Engine::Device::Info().isEditor;
    } catch (const std::exception& e) {
        // The facade's own state is what failed, so these lines take the device's console path.
        WriteConsoleLine("Log Static Constructor Failed!");
        WriteConsoleLine(std::string(e.what()) + " , " + Engine::StackTrace::CaptureText());
    }
    return state;
}

Engine::LogType EntryKind(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
        case LogLevel::Warning:
            return Engine::LogType::Warning;
        case LogLevel::Error:
            return Engine::LogType::Error;
        default:
            return Engine::LogType::Log;
    }
}

}  // namespace

LogState& State() {
    static LogState* state = MakeState();
    return *state;
}

void WriteConsoleLine(const std::string& text) {
    static std::mutex mutex;
    const std::string line = text + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace LogDetail

using LogDetail::State;

LogLevel Log::GetLogLevel() { return State().level.load(std::memory_order_relaxed); }
void Log::SetLogLevel(LogLevel level) { State().level.store(level, std::memory_order_relaxed); }
bool Log::IsUnityEditor() { return State().editor.load(std::memory_order_relaxed); }
void Log::SetIsUnityEditor(bool editor) { State().editor.store(editor, std::memory_order_relaxed); }

void Log::DoLog(std::string_view text, const LogArgs* args, LogLevel level) {
    if (GetLogLevel() > level) return;
    const std::string body = args ? Engine::FormatList(text, args->Span()) : std::string(text);
    const std::string stamp = Engine::DateTime::Now().ToString("HH:mm:ss.ffff");
    Engine::Debug::Write(LogDetail::EntryKind(level), Engine::Format("[{0}]{1}\n\n", stamp, body));
}

void Log::Trace(std::string_view log) { DoLog(log, nullptr, LogLevel::Trace); }
void Log::Trace(std::string_view log, LogArgs args) { DoLog(log, &args, LogLevel::Trace); }
void Log::Debug(std::string_view log) { DoLog(log, nullptr, LogLevel::Debug); }
void Log::Debug(std::string_view log, LogArgs args) { DoLog(log, &args, LogLevel::Debug); }
void Log::Info(std::string_view log) { DoLog(log, nullptr, LogLevel::Info); }
void Log::Info(std::string_view log, LogArgs args) { DoLog(log, &args, LogLevel::Info); }
void Log::Warning(std::string_view err) { DoLog(err, nullptr, LogLevel::Warning); }
void Log::Warning(std::string_view err, LogArgs args) { DoLog(err, &args, LogLevel::Warning); }
void Log::LogWarning(std::string_view err) { DoLog(err, nullptr, LogLevel::Warning); }
void Log::LogWarning(std::string_view err, LogArgs args) { DoLog(err, &args, LogLevel::Warning); }

// Error and LogError name their caller: position 3 counts GetTopStack, LogErrorWithStack and
// themselves.
[[gnu::noinline]] void Log::Error(std::string_view err) { LogErrorWithStack(err, 3); }
[[gnu::noinline]] void Log::Error(std::string_view err, LogArgs args) {
    LogErrorWithStack(Engine::FormatList(err, args.Span()), 3);
}
[[gnu::noinline]] void Log::LogError(std::string_view err, LogArgs args) {
    LogErrorWithStack(Engine::FormatList(err, args.Span()), 3);
}

[[gnu::noinline]] void Log::LogErrorWithStack(std::string_view err, int stack) {
    // Without a line to write, the capture is skipped: it costs a symbol lookup per frame.
    if (GetLogLevel() <= LogLevel::Error) {
        const Engine::StackFrame frame = GetTopStack(stack);
        DoLog(Engine::Format("[ERROR]{0}\n\n{1}:{2}\t{3}", err, frame.file, frame.line, frame.method), nullptr,
              LogLevel::Error);
    }
    RaiseErrorEvent(std::string(err));
}

[[gnu::noinline]] Engine::StackFrame Log::GetTopStack(int stack) {
    const int position = std::max(stack, 0);
    // A skip of -1 keeps this function as the first frame, position 0.
    const std::vector<Engine::StackFrame> frames = Engine::StackTrace::Capture(-1, position + 1);
    if (frames.empty()) return {};
    return frames[std::min(static_cast<size_t>(position), frames.size() - 1)];
}

void Log::RaiseErrorEvent(const std::string& err) {
    Engine::Event<const std::string&> handlers;
    {
        std::lock_guard lock(State().errorMutex);
        if (State().errorHandlers.Empty()) return;
        handlers = State().errorHandlers;
    }
    handlers.Invoke(err);
}

[[gnu::noinline]] void Log::LogException(const std::exception& error, std::string_view stackTrace) {
    std::string text = "Exception: " + std::string(error.what());
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        text += " InnerException: " + std::string(inner.what());
    } catch (...) {
        // An inner error of another kind has no message to show.
    }
    text += " , ";
    text += stackTrace;
    LogErrorWithStack(text, 2);
}

void Log::Logs(LogArgs values) {
    std::string text;
    for (size_t i = 0; i < values.Size(); ++i) {
        const Engine::FormatArg& value = values.Span()[i];
        if (value.GetKind() == Engine::FormatArg::Kind::Null) {
            throw Engine::NullValueError("Logs: value " + std::to_string(i) + " is none.");
        }
        value.AppendTo(text, {});
        text += ", ";
    }
    DoLog(text, nullptr, LogLevel::Info);
}

void Log::LogConsole_MultiThread(std::string_view log) {
    if (IsUnityEditor()) {
        DoLog(log, nullptr, LogLevel::Info);
    } else {
        LogDetail::WriteConsoleLine(std::string(log));
    }
}

void Log::LogConsole_MultiThread(std::string_view log, LogArgs args) {
    if (IsUnityEditor()) {
        DoLog(log, &args, LogLevel::Info);
    } else {
        LogDetail::WriteConsoleLine(Engine::FormatList(log, args.Span()));
    }
}

[[gnu::noinline]] bool Log::CheckPresent(bool present, std::string_view formatStr, LogArgs args) {
    if (present) return true;
    const std::string text = "[!!!]" + std::string(formatStr.empty() ? "[Check Null] Failed!" : formatStr);
    LogErrorWithStack(Engine::FormatList(text, args.Span()), 3);
    return false;
}

[[gnu::noinline]] void Log::Assert(bool value) {
    if (value) return;
    LogErrorWithStack("Assertion Failed!", 2);
    throw AssertionError("Assert");
}
[[gnu::noinline]] void Log::Assert(int32_t value) { Assert(value != 0); }
[[gnu::noinline]] void Log::Assert(int64_t value) { Assert(value != 0); }

}  // namespace Korvane
