#include "framework/notify_mgr.h"

#include "engine/scene/log.h"
#include "framework/xlua_event.h"

namespace Korvane {

NotifyMgr* NotifyMgr::Instance = nullptr;

void NotifyMgr::Start() { Instance = this; }

void NotifyMgr::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NotifyMgr::OnAction(const std::string& info) {
    Engine::Debug::Log("==============================OnAction  " + info);
    XLuaEvent::Raise("ClickNotify", info);
}

void NotifyMgr::SetToken(const std::string& token) { XLuaEvent::Raise("SetToken", token); }

}  // namespace Korvane
