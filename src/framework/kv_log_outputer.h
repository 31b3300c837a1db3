#pragma once
/// Where KV log records go: a fixed list of outputs, the engine-log echo first and then the text
/// file, each given every record in that order. One list runs at a time; a record that arrives
/// while none runs is dropped.
#include <memory>
#include <vector>

#include "framework/kv_log_node.h"

namespace Korvane::KVDebug {

/// One output of the KV log. Output is called on any thread that logs; OnDispose once, on the
/// main thread, after which records are dropped.
class IKVLogOutputer {
public:
    virtual ~IKVLogOutputer() = default;
    virtual void Output(const KVLogNode& node) = 0;
    virtual void OnDispose() = 0;
    /// Returns once every record handed over before the call is written; an output that writes
    /// inside Output has nothing to wait for.
    virtual void Flush() {}
};

class KVLogOutputer {
public:
    /// The running list, or none. Holding it keeps its outputs alive through a concurrent DeInit.
    static std::shared_ptr<KVLogOutputer> Instance();
    /// Makes the list unless one runs: the echo, then the text file.
    static void Init();
    /// Disposes every output in list order and drops the list.
    static void DeInit();

    void Out(const KVLogNode& node);
    void Flush();

    KVLogOutputer(const KVLogOutputer&) = delete;
    KVLogOutputer& operator=(const KVLogOutputer&) = delete;

private:
    KVLogOutputer();

    std::vector<std::unique_ptr<IKVLogOutputer>> _outputersImpl;
};

}  // namespace Korvane::KVDebug
