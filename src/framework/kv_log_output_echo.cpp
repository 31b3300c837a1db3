#include "framework/kv_log_output_echo.h"

#include "core/format.h"

namespace Korvane::KVDebug {

std::string KVLogOutput2Unity::EchoText(const KVLogNode& node) {
    return Engine::Format("outputer2Unity:[{0:HH:mm:ss}][frameCount={1}]{2}\n{3}", node.Time(), node.FrameCount(),
                          node.Message(), node.StackTrace().LuaStackTrace);
}

void KVLogOutput2Unity::Output(const KVLogNode& node) {
    if (node.IsNative()) return;
    switch (node.Type()) {
        case KVLogType::Log:
            Engine::Debug::Log(EchoText(node));
            break;
        case KVLogType::Warning:
        case KVLogType::Assert:
            Engine::Debug::LogWarning(EchoText(node));
            break;
        case KVLogType::Error:
        case KVLogType::Exception:
            Engine::Debug::LogError(EchoText(node));
            break;
        case KVLogType::Default:
            break;
    }
}

}  // namespace Korvane::KVDebug
