#pragma once
/// Coroutines of the host, read top to bottom:
///
///     Engine::Task<Prefab> ResMgr::LoadAsync(std::string path) {
///         auto bundle = LoadBundleAsync(path);
///         co_await bundle;
///         co_await Engine::Until([this] { return ready_; }, token_);
///         co_return prefab;
///     }
///
/// A `Task<T>` starts at once and runs by itself to its end; awaiting it, or calling `Then`, gives
/// its result or its error. A `Routine` belongs to the component that started it and ends with it,
/// also when it is stopped from inside. Every resumption goes through `Loop::Main()`, on the main
/// thread.
///
/// Two traps of g++ 12 coroutines: inside a `co_await` expression an aggregate temporary or a lambda
/// that captures by value is destroyed twice, so name it first (`auto load = Load(path); co_await
/// load;`); and symmetric transfer overflows the stack in debug builds, which is why nothing here
/// uses it. And a lambda coroutine reads its captures through its closure: keep the closure alive
/// as long as the coroutine runs.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/cancellation.h"
#include "core/loop.h"

namespace Engine {

template <class T = void>
class Task;
class RoutineRunner;

/// The root of one started routine: its frame and who owns it.
struct RoutineState {
    std::coroutine_handle<> handle;
    RoutineRunner* runner = nullptr;
    uint64_t id = 0;
    int running = 0;  // > 0 while one of its frames executes
    bool done = false;
    bool stopRequested = false;
};

namespace Detail {

struct RoutinePromise {
    RoutineState* root = nullptr;
    WaitNode* parent = nullptr;  // the awaiter of the routine that awaits this one
    std::exception_ptr error;
    bool finished = false;
};

template <class P>
RoutineState* RoutineOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<RoutinePromise, P>) {
        return h.promise().root;
    } else {
        return nullptr;
    }
}

/// What a task's Task handles, awaiters and callbacks share.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    /// Wakes every awaiter and queues every callback. Main thread.
    void Finish() noexcept;

    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    WaitList waiters;
    std::vector<std::function<void()>> callbacks;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

template <class T>
class TaskAwaiter : public WaitNode {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    bool await_ready() const noexcept { return state_->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        handle = h;
        routine = RoutineOf(h);
        kind = Kind::Ready;
        state_->waiters.PushBack(this);
    }
    T await_resume() {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) {
                return *state_->value;
            } else {
                return std::move(*state_->value);
            }
        }
    }

private:
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept {
        state->Finish();
        return {};
    }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

}  // namespace Detail

namespace Detail {
bool IsCancellation(const std::exception_ptr& error);

/// What tasks of every result type share: the state, its queries, callbacks and awaiting.
template <class Self, class T>
class TaskCommon {
public:
    using State = TaskState<T>;

    TaskCommon() = default;
    explicit TaskCommon(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool Valid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->done; }
    bool IsFaulted() const { return IsDone() && state_->error; }
    bool IsCanceled() const { return IsDone() && IsCancellation(state_->error); }
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }
    const std::shared_ptr<State>& GetState() const { return state_; }

    /// Calls `callback` in the loop's ready pass once the task has ended (at the next pass when
    /// it has already ended).
    void Then(std::function<void(const Self&)> callback) const {
        if (!state_) throw InvalidOperationError("Task has no state.");
        state_->observed = true;
        auto run = [callback = std::move(callback), self = static_cast<const Self&>(*this)] { callback(self); };
        if (state_->done) {
            Loop::Main().Defer(std::move(run));
        } else {
            state_->callbacks.push_back(std::move(run));
        }
    }

    TaskAwaiter<T> operator co_await() const {
        if (!state_) throw InvalidOperationError("Task has no state.");
        return TaskAwaiter<T>(state_);
    }

protected:
    /// Throws the task's error, or InvalidOperationError while it runs.
    void Check() const {
        if (!state_ || !state_->done) throw InvalidOperationError("The task has not finished.");
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
    }
    static std::shared_ptr<State> Finished() {
        auto state = std::make_shared<State>();
        state->done = true;
        return state;
    }

    std::shared_ptr<State> state_;
};

}  // namespace Detail

/// The result of work that finishes later: a value of T, or an error.
template <class T>
class Task : public Detail::TaskCommon<Task<T>, T> {
    using Base = Detail::TaskCommon<Task<T>, T>;

public:
    using State = Detail::TaskState<T>;

    struct promise_type : Detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : Base(std::move(state)) {}

    static Task FromResult(T value) {
        auto state = Base::Finished();
        state->value.emplace(std::move(value));
        return Task(std::move(state));
    }

    /// The value; throws the task's error, or InvalidOperationError while it runs.
    const T& Result() const {
        this->Check();
        return *this->state_->value;
    }
};

template <>
class Task<void> : public Detail::TaskCommon<Task<void>, void> {
    using Base = Detail::TaskCommon<Task<void>, void>;

public:
    using State = Detail::TaskState<void>;

    struct promise_type : Detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() {}
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : Base(std::move(state)) {}

    /// Throws the task's error, or InvalidOperationError while it runs.
    void Result() const { Check(); }
};

/// A task that host code finishes by hand, for work that is not a coroutine (an engine request,
/// a transfer polled each frame).
template <class T = void>
class TaskSource {
public:
    TaskSource() : state_(std::make_shared<Detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsDone() const { return state_->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (state_->done) return;
        state_->value.emplace(std::move(value));
        state_->Finish();
    }
    void SetResult() requires std::is_void_v<T> {
        if (state_->done) return;
        state_->Finish();
    }
    void SetError(const std::exception_ptr& error) {
        if (state_->done) return;
        state_->error = error;
        state_->Finish();
    }
    void SetCanceled() { SetError(std::make_exception_ptr(OperationCanceledError())); }

private:
    std::shared_ptr<Detail::TaskState<T>> state_;
};

// ---- Waits ---------------------------------------------------------------------------------

namespace Detail {

class FrameAwaiter : public WaitNode {
public:
    FrameAwaiter(Kind waitKind, double seconds, int64_t frames, const CancellationToken* cancel)
        : seconds_(seconds), frames_(frames) {
        kind = waitKind;
        token = cancel;
    }
    bool await_ready() const noexcept { return token && token->IsCancellationRequested(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        handle = h;
        routine = RoutineOf(h);
        Arm();
    }
    void await_resume() const {
        if (canceled || (token && token->IsCancellationRequested())) throw OperationCanceledError();
    }

private:
    void Arm();
    double seconds_;
    int64_t frames_;
};

template <class F>
class PollAwaiter : public WaitNode {
public:
    PollAwaiter(F predicate, const CancellationToken* cancel) : predicate_(std::move(predicate)) {
        kind = Kind::Poll;
        token = cancel;
    }
    bool Due() override { return static_cast<bool>(predicate_()); }
    bool await_ready() { return (token && token->IsCancellationRequested()) || predicate_(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        handle = h;
        routine = RoutineOf(h);
        frame = Loop::Main().Clock().frame;
        Loop::Main().Enqueue(this);
    }
    void await_resume() const {
        if (canceled || (token && token->IsCancellationRequested())) throw OperationCanceledError();
    }

private:
    F predicate_;
};

}  // namespace Detail

/// Resumes in the next frame, never in this one.
inline Detail::FrameAwaiter NextFrame(const CancellationToken* token = nullptr) {
    return Detail::FrameAwaiter(WaitNode::Kind::Frame, 0, 1, token);
}
/// Resumes after `count` frames (at least one).
inline Detail::FrameAwaiter Frames(int64_t count, const CancellationToken* token = nullptr) {
    return Detail::FrameAwaiter(WaitNode::Kind::Frame, 0, count < 1 ? 1 : count, token);
}
/// Resumes once `seconds` of scaled game time have passed, in a later frame.
inline Detail::FrameAwaiter Seconds(double seconds, const CancellationToken* token = nullptr) {
    return Detail::FrameAwaiter(WaitNode::Kind::Seconds, seconds, 1, token);
}
/// Resumes once `seconds` of real time have passed, whatever the time scale.
inline Detail::FrameAwaiter RealSeconds(double seconds, const CancellationToken* token = nullptr) {
    return Detail::FrameAwaiter(WaitNode::Kind::RealSeconds, seconds, 1, token);
}
/// Resumes at the end of this frame, after drawing.
inline Detail::FrameAwaiter EndOfFrame() { return Detail::FrameAwaiter(WaitNode::Kind::EndOfFrame, 0, 0, nullptr); }

/// Goes on at once when `predicate` holds, else tests it once a frame from the next frame on. The
/// predicate lives in the waiting frame: no allocation.
template <class F>
Detail::PollAwaiter<F> Until(F predicate, const CancellationToken* token = nullptr) {
    return Detail::PollAwaiter<F>(std::move(predicate), token);
}

/// Waits for every task; the first error, if any, is raised after all have ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);

// ---- Routines ------------------------------------------------------------------------------

/// A frame-stepped coroutine. It does not run until a `RoutineRunner` starts it, and then belongs
/// to that runner. Awaiting a routine from another one runs it as part of the awaiting one.
class Routine {
public:
    struct promise_type : Detail::RoutinePromise {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    class Awaiter : public WaitNode {
    public:
        explicit Awaiter(Handle child) : child_(child) {}
        ~Awaiter() override {
            if (child_) child_.destroy();
        }
        bool await_ready() const noexcept { return !child_; }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h) {
            handle = h;
            routine = Detail::RoutineOf(h);
            kind = Kind::Ready;
            return Start();
        }
        void await_resume();

    private:
        bool Start();
        Handle child_;
    };
    Awaiter operator co_await() && { return Awaiter(Release()); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies one started routine for `RoutineRunner::Stop`; 0 is none.
using RoutineId = uint64_t;

/// The routines of one owner (a component). Stopping a routine from inside itself is safe: it ends
/// at its next wait.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    /// Runs the routine up to its first wait. Returns 0 when it has already ended.
    RoutineId Start(Routine routine);
    bool Stop(RoutineId id);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    /// Frees a routine that has ended or was stopped, once none of its frames runs.
    void Reap(RoutineState* state);

private:
    void Stop(RoutineState* state);
    std::vector<std::unique_ptr<RoutineState>> routines_;
    RoutineId nextId_ = 1;
};

}  // namespace Engine
