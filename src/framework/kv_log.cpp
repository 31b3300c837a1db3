/*
 * Filters log messages by level, formats them, adds stack traces and passes each one as a node to
 * the outputer. The Log, Warning and Error calls meet in Write, which decides on dropping and
 * tracing, and ProcessLog then builds the node. A single instance, held in a slot, marks logging
 * as active, and Write drops everything while the slot is empty. Init must therefore come before
 * the first message, and Shutdown flushes the outputer before tearing it down.
 */
#include "framework/kv_log.h"

#include "core/error.h"
#include "engine/device/stack_trace.h"
#include "framework/kv_log_capture.h"
#include "framework/kv_log_instance.h"
#include "framework/kv_log_outputer.h"

namespace Korvane::KVDebug {

namespace {

std::atomic<KVLogLevel> gLogLevel{KVLogLevel::All};

// Allocated once and never deleted, so the provider can still be used while static objects are
// being destroyed.
KVLog::LuaTraceProvider& LuaTrace() {
    static auto* provider = new KVLog::LuaTraceProvider();
    return *provider;
}

}  // namespace

// The constructing thread is recorded as the main thread, so Init has to be called from there.
KVLog::KVLog() : _mainThreadID(std::this_thread::get_id()) {
    KVLogOutputer::Init();
    KVUnityLogMgr::Init();
}

std::shared_ptr<KVLog> KVLog::Instance() { return SlotOf<KVLog>().Get(); }

KVLogLevel KVLog::GetLogLevel() { return gLogLevel.load(std::memory_order_relaxed); }
void KVLog::SetLogLevel(KVLogLevel level) { gLogLevel.store(level, std::memory_order_relaxed); }

void KVLog::Init() {
    if (Instance()) return;
    // The slot is filled after the constructor returns, so Write drops messages logged during
    // construction.
    SlotOf<KVLog>().Set(std::shared_ptr<KVLog>(new KVLog()));
}

void KVLog::DeInit() {
    const std::shared_ptr<KVLog> log = Instance();
    if (!log) return;
    log->OnDispose();
    SlotOf<KVLog>().Set(nullptr);
}

void KVLog::Shutdown() {
    if (!Instance()) return;
    if (const auto outputer = KVLogOutputer::Instance()) outputer->Flush();
    DeInit();
}

void KVLog::OnDispose() {
    // A default id matches no running thread, so from here on ProcessLog calls no Lua provider.
    _mainThreadID = std::thread::id();
    KVUnityLogMgr::DeInit();
    KVLogOutputer::DeInit();
}

void KVLog::Log(const Engine::FormatArg& msg) { Write(KVLogLevel::Log, Engine::LogType::Log, msg, nullptr); }
void KVLog::Log(const Engine::FormatArg& msg, LogArgs param) {
    Write(KVLogLevel::Log, Engine::LogType::Log, msg, &param);
}
void KVLog::Warning(const Engine::FormatArg& msg) {
    Write(KVLogLevel::Warning, Engine::LogType::Warning, msg, nullptr);
}
void KVLog::Warning(const Engine::FormatArg& msg, LogArgs param) {
    Write(KVLogLevel::Warning, Engine::LogType::Warning, msg, &param);
}
void KVLog::Error(const Engine::FormatArg& msg) { Write(KVLogLevel::Error, Engine::LogType::Error, msg, nullptr); }
void KVLog::Error(const Engine::FormatArg& msg, LogArgs param) {
    Write(KVLogLevel::Error, Engine::LogType::Error, msg, &param);
}

void KVLog::Write(KVLogLevel level, Engine::LogType type, const Engine::FormatArg& msg, const LogArgs* param) {
    // Read once, so the filter and the trace decision below use the same level even if another
    // thread changes it.
    const KVLogLevel current = GetLogLevel();
    if (current > level || !Instance()) return;
    if (msg.GetKind() == Engine::FormatArg::Kind::Null) throw Engine::NullValueError("The log message is none.");
    std::string text;
    msg.AppendTo(text, {});
    // Formatting happens only with arguments, so braces in a plain message stay as they are.
    if (param && !param->Empty()) text = Engine::FormatList(text, param->Span());
    // Errors always carry both traces; other records only when the level asks for more detail.
    const bool traces = type == Engine::LogType::Error || current < level;
    // With the level at Warning, a warning gets no traces, while an error does.
    ProcessLog(text, type, traces, traces);
}

void KVLog::ProcessLog(const std::string& text, Engine::LogType type, bool needCSTrace, bool needLTrace) {
    const std::shared_ptr<KVLog> log = Instance();
    const bool onMainThread = log && std::this_thread::get_id() == log->_mainThreadID.load();
    std::string luaTrace;
    int32_t frameCount = 0;
    // The Lua provider and the frame count are used on the main thread only; other threads record
    // an empty Lua trace and frame 0.
    if (needLTrace && onMainThread) {
        if (LuaTrace()) luaTrace = LuaTrace()();
        frameCount = EngineFrameCount();
    }
    KVLogNode node(frameCount);
    node.SetMessage(text);
    node.SetLogType(type);
    node.SetIsNative(false);
    node.AddStackTrace(needCSTrace ? Engine::StackTrace::CaptureText() : std::string(), std::move(luaTrace));
    if (const auto outputer = KVLogOutputer::Instance()) outputer->Out(node);
}

void KVLog::SetLuaTraceProvider(LuaTraceProvider provider) { LuaTrace() = std::move(provider); }

}  // namespace Korvane::KVDebug
