#pragma once
/// Hands texts to one writer thread, which passes them to its sink one at a time in the order
/// they were pushed. Pushing never waits for the sink. Destruction writes what is still queued
/// and joins the thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Korvane::KVDebug {

class WriteQueue {
public:
    using Sink = std::function<void(const std::string& text)>;

    explicit WriteQueue(Sink sink);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    void Push(std::string text);
    /// Returns once every text pushed before the call has left the sink.
    void Drain();

private:
    void Run();

    Sink sink_;
    std::mutex mutex_;
    std::condition_variable wake_;     // the writer waits for texts or the stop
    std::condition_variable drained_;  // Drain waits for the writer to catch up
    std::deque<std::string> queue_;
    uint64_t pushed_ = 0;   // texts pushed so far
    uint64_t written_ = 0;  // texts that have left the sink so far
    bool stop_ = false;
    std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace Korvane::KVDebug
