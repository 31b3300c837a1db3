#include "engine/assets/async_operation.h"

#include "core/loop.h"

namespace Engine {

AsyncOperation::~AsyncOperation() {
    if (worker_.joinable()) worker_.join();
}

void AsyncOperation::StartWork(std::function<void()> work) {
    std::weak_ptr<AsyncOperation> self = weak_from_this();
    // The worker holds only its work, never the operation, so the last owner is a main-thread one.
    worker_ = std::thread([work = std::move(work), self]() mutable {
        work();
        Loop::Main().Post([self] {
            if (auto op = self.lock()) op->FinishNow();
        });
    });
}

void AsyncOperation::FinishNow() {
    if (done_) return;
    if (worker_.joinable()) worker_.join();
    Complete();
    done_ = true;
    completed_(this);
}

}  // namespace Engine
