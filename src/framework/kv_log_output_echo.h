#pragma once
/// The KV log's echo into the engine log: each record of the host's own becomes one engine entry
/// of its kind, written on the calling thread. The echo begins with "outputer2Unity" so that the
/// text output knows it when the engine capture hands it back.
#include <string>
#include <string_view>

#include "framework/kv_log_outputer.h"

namespace Korvane::KVDebug {

class KVLogOutput2Unity final : public IKVLogOutputer {
public:
    /// The prefix of every echo text.
    static constexpr std::string_view kPrefix = "outputer2Unity";

    void Output(const KVLogNode& node) override;
    void OnDispose() override {}

    /// The echo text of a record; the host trace is not part of it.
    static std::string EchoText(const KVLogNode& node);
};

}  // namespace Korvane::KVDebug
