#include "framework/kv_log_write_queue.h"

#include <utility>

namespace Korvane::KVDebug {

WriteQueue::WriteQueue(Sink sink) : sink_(std::move(sink)), thread_([this] { Run(); }) {}

WriteQueue::~WriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WriteQueue::Push(std::string text) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(text));
        ++pushed_;
    }
    wake_.notify_one();
}

void WriteQueue::Drain() {
    std::unique_lock lock(mutex_);
    const uint64_t target = pushed_;
    drained_.wait(lock, [&] { return written_ >= target; });
}

void WriteQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopped with nothing left
        std::string text = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        sink_(text);
        lock.lock();
        ++written_;
        drained_.notify_all();
    }
}

}  // namespace Korvane::KVDebug
