// The callbacks of the Log facade and its log file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/format.h"
#include "core/time.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "framework/log.h"
#include "framework/log_state.h"
#include "framework/main_thread_delegate.h"

namespace Korvane {

namespace {

using LogDetail::State;

void OnEngineMessage(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
    const LogLevel level = type == Engine::LogType::Error     ? LogLevel::Error
                           : type == Engine::LogType::Warning ? LogLevel::Warning
                                                              : LogLevel::Info;
    Log::OnLogCallback(message, stackTrace, level);
}

// The engine's own lock is taken while a message is reported, so the hook is installed without
// holding the callback lock: the two locks are only ever taken engine first.
void InstallEngineListener() {
    std::call_once(State().listenerOnce, [] {
        Engine::Debug::AddThreadedListener(Engine::Debug::Listener(&OnEngineMessage));
        State()._hasRegisterLogCallback = true;
    });
}

// One shared value serves the add, the remove and the lookup in SetIsLogFile, which all find the
// callback in the list by comparison.
const Log::LogCallback& FileCallback() {
    static const Log::LogCallback callback(&Log::LogFileCallbackHandler);
    return callback;
}

// Lets unique_ptr close the file on every way out of LogToFile, thrown errors included. unique_ptr
// skips its deleter for a null pointer, so fclose never receives one.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void Log::AddLogCallback(const LogCallback& callback, bool mainThreadOnly) {
    if (callback == nullptr) return;
    // Hooked before the callback lock is taken, to keep the engine-first order of the two locks.
    InstallEngineListener();
    std::lock_guard lock(State().callbackMutex);
    State().LogCallbackEvent.Add(mainThreadOnly ? OnMainThread(callback) : callback);
}

// Tries the plain callback first and the main-thread form second, so the caller need not remember
// how it was added. The second search depends on OnMainThread giving equal wrappers for equal
// callbacks. A callback added in both forms takes two calls to remove.
void Log::RemoveLogCallback(const LogCallback& callback) {
    std::lock_guard lock(State().callbackMutex);
    if (!State().LogCallbackEvent.Remove(callback)) State().LogCallbackEvent.Remove(OnMainThread(callback));
}

// The lock is held while the callbacks run, so a remove from another thread waits until the
// current message has gone round.
void Log::OnLogCallback(const std::string& condition, const std::string& stackTrace, LogLevel level) {
    std::lock_guard lock(State().callbackMutex);
    if (State().LogCallbackEvent.Empty()) return;
    State().LogCallbackEvent.Invoke(condition, stackTrace, level);
}

void Log::AddLogErrorEvent(const ErrorHandler& handler, bool mainThreadOnly) {
    if (handler == nullptr) return;
    std::lock_guard lock(State().errorMutex);
    State().errorHandlers.Add(mainThreadOnly ? OnMainThread(handler) : handler);
}

void Log::RemoveLogErrorEvent(const ErrorHandler& handler) {
    std::lock_guard lock(State().errorMutex);
    if (!State().errorHandlers.Remove(handler)) State().errorHandlers.Remove(OnMainThread(handler));
}

void Log::LogFileCallbackHandler(const std::string& condition, const std::string& stackTrace, LogLevel level) {
    // Errors go without the engine's stack trace: their line already names the frame.
    const std::string text = level < LogLevel::Error ? condition + stackTrace + "\n\n" : condition + "\n\n";
    try {
        LogToFile(text);
    } catch (const std::exception& e) {
        LogToFile(Engine::Format("LogFileError: {0}, {1}", condition, e.what()));
    }
}

bool Log::IsLogFile() {
    std::lock_guard lock(State().callbackMutex);
    return State()._isLogFile;
}

// Switching off takes only the file callback out of the list; the engine hook stays for the other
// callbacks. Setting the current value again changes nothing.
void Log::SetIsLogFile(bool value) {
    if (value) InstallEngineListener();
    std::lock_guard lock(State().callbackMutex);
    if (State()._isLogFile == value) return;
    State()._isLogFile = value;
    if (!value) {
        State().LogCallbackEvent.Remove(FileCallback());
    } else if (!State().LogCallbackEvent.Contains(FileCallback())) {
        State().LogCallbackEvent.Add(FileCallback());
    }
}

std::string Log::GetLogPath() {
    // Read once, so that year, month and day cannot come from two sides of midnight. The
    // placeholders ask for no padding: 5 March 2024 gives game_2024_3_5.log, and the next day
    // starts a new file.
    const Engine::DateTime now = Engine::DateTime::Now();
    const std::string name = Engine::Format("game_{0}_{1}_{2}.log", now.Year(), now.Month(), now.Day());
    if (IsUnityEditor()) return "logs/" + name;
    return (std::filesystem::path(Engine::Device::Info().persistentDataPath) / "logs" / name).string();
}

// Asks about today's file only. A failed lookup counts as no file instead of raising.
bool Log::HasLogFile() {
    std::error_code ignored;
    return std::filesystem::exists(GetLogPath(), ignored);
}

void Log::LogToFile(std::string_view text) { LogToFile(text, true); }

void Log::LogToFile(std::string_view text, bool append) {
    // OnLogCallback already holds the callback lock when the file handler gets here, so the order
    // is callback lock, then file lock. Code below must not take the callback lock.
    std::lock_guard lock(State().fileMutex);
    const std::filesystem::path path = GetLogPath();
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw Engine::IoError("Cannot create the log folder '" + path.parent_path().string() + "': " + error.message());
    // "x" creates the file exclusively: an existing file fails with EEXIST.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), append ? "ab" : "wbx"));
    if (!file) {
        if (!append && errno == EEXIST) throw Engine::IoError("The file '" + path.string() + "' already exists.");
        throw Engine::IoError("Cannot open the log file '" + path.string() + "': " + std::strerror(errno));
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // fwrite may only fill the buffer, so a full disk can first show at the flush. FileCloser
    // drops the result of the close, so this is the last place to notice a failure.
    if (!written || std::fflush(file.get()) != 0) {
        throw Engine::IoError("Cannot write the log file '" + path.string() + "': " + std::strerror(errno));
    }
}

}  // namespace Korvane
