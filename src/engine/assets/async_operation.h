#pragma once
/// A piece of loading whose slow part runs on a worker thread and whose result is taken on the
/// main thread. Reading the result while the work is pending finishes it at once: the caller
/// waits for the worker and completes the operation itself.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "core/event.h"

namespace Engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation();

    bool isDone() const { return done_; }
    /// 0 to 1; 1 once done.
    float progress() const { return done_ ? 1.0f : progress_->load(); }
    /// Raised on the main thread when the operation completes.
    Event<AsyncOperation*>& completed() { return completed_; }

protected:
    /// Runs `work` on a worker thread, then completes on the main thread in a later frame.
    void StartWork(std::function<void()> work);
    /// Completes now when still pending. Main thread.
    void FinishNow();
    /// Where a worker may report progress: it holds the cell, never the operation.
    std::shared_ptr<std::atomic<float>> ProgressCell() const { return progress_; }
    /// Takes the worker's result; runs once, on the main thread, after the worker has ended.
    virtual void Complete() = 0;

private:
    std::thread worker_;
    bool done_ = false;
    std::shared_ptr<std::atomic<float>> progress_ = std::make_shared<std::atomic<float>>(0.0f);
    Event<AsyncOperation*> completed_;
};

}  // namespace Engine
