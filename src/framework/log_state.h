#pragma once
/// The shared state of the Log facade, made when the class is first used. It lives to the end of
/// the process, so that a late log call on another thread never meets a destroyed lock.
#include <atomic>
#include <mutex>
#include <string>

#include "core/event.h"
#include "framework/log.h"

namespace Korvane::LogDetail {

struct LogState {
    std::atomic<LogLevel> level{LogLevel::Info};
    std::atomic<bool> editor{false};

    std::once_flag listenerOnce;  // hooks the engine log for the callbacks, once a process
    std::atomic<bool> _hasRegisterLogCallback{false};
    // A callback may add or remove callbacks or switch the file while the list is walked.
    std::recursive_mutex callbackMutex;
    Engine::Event<const std::string&, const std::string&, LogLevel> LogCallbackEvent;
    bool _isLogFile = false;  // under callbackMutex

    std::mutex errorMutex;  // guards the list, not the handlers' calls
    Engine::Event<const std::string&> errorHandlers;

    std::mutex fileMutex;  // the one log-file lock of the process
};

LogState& State();

/// One line on the process's standard output, never interleaved with another.
void WriteConsoleLine(const std::string& text);

}  // namespace Korvane::LogDetail
