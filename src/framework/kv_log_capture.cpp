#include "framework/kv_log_capture.h"

#include "framework/kv_log_instance.h"
#include "framework/kv_log_outputer.h"

namespace Korvane::KVDebug {

KVUnityLogMgr::KVUnityLogMgr()
    : _mainThreadID(std::this_thread::get_id()),
      listener_(
          Engine::Debug::Listener::From([this](const std::string& message, const std::string& stackTrace,
                                               Engine::LogType type) { OnLogReceived(message, stackTrace, type); })) {
    Engine::Debug::AddListener(listener_);
}

KVUnityLogMgr::~KVUnityLogMgr() { OnDispose(); }

std::shared_ptr<KVUnityLogMgr> KVUnityLogMgr::Instance() { return SlotOf<KVUnityLogMgr>().Get(); }

void KVUnityLogMgr::Init() {
    if (Instance()) return;
    SlotOf<KVUnityLogMgr>().Set(std::shared_ptr<KVUnityLogMgr>(new KVUnityLogMgr()));
}

void KVUnityLogMgr::DeInit() {
    const std::shared_ptr<KVUnityLogMgr> capture = Instance();
    if (!capture) return;
    capture->OnDispose();
    SlotOf<KVUnityLogMgr>().Set(nullptr);
}

void KVUnityLogMgr::OnLogReceived(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
    if (std::this_thread::get_id() != _mainThreadID) return;
    KVLogNode node(EngineFrameCount());
    node.SetMessage(message);
    node.SetLogType(type);
    node.AddStackTrace(stackTrace, "");
    node.SetIsNative(true);
    if (const auto outputer = KVLogOutputer::Instance()) outputer->Out(node);
}

void KVUnityLogMgr::OnDispose() {
    if (_mainThreadID == std::thread::id()) return;
    Engine::Debug::RemoveListener(listener_);
    _mainThreadID = std::thread::id();
}

}  // namespace Korvane::KVDebug
