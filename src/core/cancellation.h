#pragma once
/// Cancellation: a source that one owner cancels, and the tokens that every wait of its work
/// carries. A cancelled wait ends with `OperationCanceledError`.
#include <atomic>
#include <memory>

#include "core/error.h"

namespace Engine {

class CancellationToken {
public:
    /// A token that is never cancelled.
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ && state_->load(std::memory_order_acquire); }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> state) : state_(std::move(state)) {}
    std::shared_ptr<std::atomic<bool>> state_;
};

class CancellationSource {
public:
    CancellationSource() : state_(std::make_shared<std::atomic<bool>>(false)) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel() { state_->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return state_->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> state_;
};

}  // namespace Engine
