#pragma once
/// One record of the KV log: its kind, when it was made, on which frame, its text, whether it was
/// captured from the engine log, and the host and Lua call stacks that came with it.
#include <cstdint>
#include <string>

#include "core/enum.h"
#include "core/time.h"
#include "engine/scene/log.h"

namespace Korvane::KVDebug {

/// A record is written when the current level is at most the call's own level.
KORVANE_ENUM(KVLogLevel, int32_t, All = 0, Trace = 1, Log = 2, WarningWithTrace = 3, Warning = 4, Error = 5, Max = 6);

/// The kind of a record; the text file names it.
KORVANE_ENUM(KVLogType, int32_t, Default = -1, Log = 0, Warning = 1, Assert = 2, Error = 3, Exception = 4);

/// Each text is empty when its stack was not taken.
struct KVLogStackTraces {
    std::string CSStackTrace;   // the host call stack, one frame a line, innermost first
    std::string LuaStackTrace;  // the Lua traceback
};

class KVLogNode {
public:
    /// Stamps the record with the local time now.
    explicit KVLogNode(int32_t frameCount = 0);

    KVLogType Type() const { return type_; }
    const Engine::DateTime& Time() const { return time_; }
    void SetTime(const Engine::DateTime& time) { time_ = time; }
    int32_t FrameCount() const { return frameCount_; }
    const std::string& Message() const { return message_; }
    void SetMessage(std::string text) { message_ = std::move(text); }
    /// True for a message captured from the engine log, false for a record of the host's own.
    bool IsNative() const { return isNative_; }
    void SetIsNative(bool isNative) { isNative_ = isNative; }
    const KVLogStackTraces& StackTrace() const { return stackTrace_; }

    /// Sets the kind from the engine's message kind; a kind without a match is Default.
    void SetLogType(Engine::LogType kind);
    void SetKVLogType(KVLogType type) { type_ = type; }
    void AddStackTrace(std::string csTrace = "", std::string lTrace = "");

private:
    KVLogType type_ = KVLogType::Default;
    Engine::DateTime time_;
    int32_t frameCount_ = 0;
    std::string message_;
    bool isNative_ = false;
    KVLogStackTraces stackTrace_;
};

/// The engine's current frame number; 0 while no player runs.
int32_t EngineFrameCount();

}  // namespace Korvane::KVDebug
