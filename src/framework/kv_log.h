#pragma once
/// The host's own log front. Host code of every layer and the scripts write ordinary, warning and
/// error records through it, on any thread. A record passes the level filter, is stamped with the
/// local time and, on the main thread, the frame number, may carry the host and Lua call stacks,
/// and goes to the outputs in a fixed order: the echo into the engine log, then the text file of
/// the start day. The log system also captures what the engine logs on the main thread into the
/// same file, marked "native", beside the host's own records, marked "custom".
///
/// The boot calls Init once per process and sets the level; the exit path calls Shutdown, which
/// writes out every queued record and joins the writer thread. Records written before Init or
/// after DeInit are dropped. Init, DeInit, Shutdown and SetLogLevel run on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/format.h"
#include "engine/scene/log.h"
#include "framework/kv_log_node.h"
#include "framework/log_args.h"

namespace Korvane::KVDebug {

class KVLog {
public:
    /// The Lua traceback of the shared environment, one frame a line.
    using LuaTraceProvider = std::function<std::string()>;

    /// The running log system, or none.
    static std::shared_ptr<KVLog> Instance();

    /// All until the boot sets it.
    static KVLogLevel GetLogLevel();
    static void SetLogLevel(KVLogLevel level);

    /// Starts the log system unless it runs: outputs (the file opens and gets its banner), then
    /// the engine capture.
    static void Init();
    /// Tears the log system down; nothing when none runs. A later Init starts afresh and appends
    /// a new banner to the file of its own day.
    static void DeInit();
    /// The exit path's tear-down: waits until every record handed over is on disk, then DeInit.
    static void Shutdown();
    /// DeInit's tear-down without clearing Instance.
    void OnDispose();

    // Writing, on any thread. msg is any value with a text form; a none msg raises
    // Engine::NullValueError once the level lets the record through. The text is formatted with
    // param only when param is not empty; otherwise it stands as it is, braces and all.

    /// Level Log; carries traces when the level is below Log.
    static void Log(const Engine::FormatArg& msg);
    static void Log(const Engine::FormatArg& msg, LogArgs param);
    /// Level Warning; carries traces when the level is below Warning.
    static void Warning(const Engine::FormatArg& msg);
    static void Warning(const Engine::FormatArg& msg, LogArgs param);
    /// Level Error; always carries traces.
    static void Error(const Engine::FormatArg& msg);
    static void Error(const Engine::FormatArg& msg, LogArgs param);

    /// Makes a record of `text` and hands it to the outputs. The Lua trace and the frame number
    /// are taken only on the thread that started the log system; elsewhere they are empty and 0.
    static void ProcessLog(const std::string& text, Engine::LogType type, bool needCSTrace = false,
                           bool needLTrace = false);

    /// The Lua module sets this to its traceback of the shared Lua environment (an empty text
    /// while it has none). It is called on the main thread only; while unset the Lua trace is
    /// empty.
    static void SetLuaTraceProvider(LuaTraceProvider provider);

    KVLog(const KVLog&) = delete;
    KVLog& operator=(const KVLog&) = delete;

private:
    KVLog();

    static void Write(KVLogLevel level, Engine::LogType type, const Engine::FormatArg& msg, const LogArgs* param);

    std::atomic<std::thread::id> _mainThreadID;  // the default id after tear-down
};

}  // namespace Korvane::KVDebug
