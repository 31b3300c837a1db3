#include "framework/kv_log_node.h"

#include <utility>

#include "engine/scene/player.h"

namespace Korvane::KVDebug {

namespace {

/// The engine's message kinds, indexed by their value, and the record kinds they map to.
struct TypeDic {
    KVLogType byKind[5];
};

const TypeDic& _typeDic() {
    static const TypeDic table = [] {
        TypeDic t{};
        t.byKind[static_cast<int>(Engine::LogType::Log)] = KVLogType::Log;
        t.byKind[static_cast<int>(Engine::LogType::Warning)] = KVLogType::Warning;
        t.byKind[static_cast<int>(Engine::LogType::Assert)] = KVLogType::Assert;
        t.byKind[static_cast<int>(Engine::LogType::Error)] = KVLogType::Error;
        t.byKind[static_cast<int>(Engine::LogType::Exception)] = KVLogType::Exception;
        return t;
    }();
    return table;
}

}  // namespace

int32_t EngineFrameCount() {
    return Engine::Player::TryCurrent() ? static_cast<int32_t>(Engine::Time::frameCount()) : 0;
}

KVLogNode::KVLogNode(int32_t frameCount) : time_(Engine::DateTime::Now()), frameCount_(frameCount) {}

void KVLogNode::SetLogType(Engine::LogType kind) {
    const int index = static_cast<int>(kind);
    type_ = index >= 0 && index < 5 ? _typeDic().byKind[index] : KVLogType::Default;
}

void KVLogNode::AddStackTrace(std::string csTrace, std::string lTrace) {
    stackTrace_ = KVLogStackTraces{std::move(csTrace), std::move(lTrace)};
}

}  // namespace Korvane::KVDebug
