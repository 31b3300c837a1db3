#include "framework/kv_log_outputer.h"

#include "framework/kv_log_instance.h"
#include "framework/kv_log_output_echo.h"
#include "framework/kv_log_output_txt.h"

namespace Korvane::KVDebug {

KVLogOutputer::KVLogOutputer() {
    _outputersImpl.push_back(std::make_unique<KVLogOutput2Unity>());
    _outputersImpl.push_back(std::make_unique<KVLogOutput2Txt>());
}

std::shared_ptr<KVLogOutputer> KVLogOutputer::Instance() { return SlotOf<KVLogOutputer>().Get(); }

void KVLogOutputer::Init() {
    if (Instance()) return;
    SlotOf<KVLogOutputer>().Set(std::shared_ptr<KVLogOutputer>(new KVLogOutputer()));
}

void KVLogOutputer::DeInit() {
    const std::shared_ptr<KVLogOutputer> outputer = Instance();
    if (!outputer) return;
    for (auto& output : outputer->_outputersImpl)
        output->OnDispose();
    SlotOf<KVLogOutputer>().Set(nullptr);
}

void KVLogOutputer::Out(const KVLogNode& node) {
    for (auto& output : _outputersImpl)
        output->Output(node);
}

void KVLogOutputer::Flush() {
    for (auto& output : _outputersImpl)
        output->Flush();
}

}  // namespace Korvane::KVDebug
