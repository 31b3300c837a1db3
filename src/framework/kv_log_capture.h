#pragma once
/// Captures what the engine logs on the main thread into the KV log's outputs as "native"
/// records, so that the text file holds the whole main-thread log of a run. Captured messages pass
/// no level filter: only what the engine log's own filter lets through arrives.
#include <memory>
#include <string>
#include <thread>

#include "engine/scene/log.h"

namespace Korvane::KVDebug {

class KVUnityLogMgr {
public:
    static std::shared_ptr<KVUnityLogMgr> Instance();
    /// Hooks the capture unless it runs; main thread.
    static void Init();
    static void DeInit();

    ~KVUnityLogMgr();
    KVUnityLogMgr(const KVUnityLogMgr&) = delete;
    KVUnityLogMgr& operator=(const KVUnityLogMgr&) = delete;

    /// Heard only on the thread that made the capture; other calls are ignored.
    void OnLogReceived(const std::string& message, const std::string& stackTrace, Engine::LogType type);
    /// Unhooks the capture.
    void OnDispose();

private:
    KVUnityLogMgr();

    std::thread::id _mainThreadID;  // the default id once disposed
    Engine::Debug::Listener listener_;
};

}  // namespace Korvane::KVDebug
