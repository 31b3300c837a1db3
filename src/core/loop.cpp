/*
 * Resumes waiting coroutines frame by frame. An awaiter links its WaitNode into one of the loop's
 * lists; when the wait is over, the loop takes the node off and Resume continues the coroutine. A
 * finished task puts its waiters on the ready list and its callbacks in the deferred queue, so
 * neither runs inside the code that finished it. Post takes a mutex, while the lists and the
 * deferred queue have no lock. RoutineRunner owns routines and destroys a stopped one at once or,
 * if it is executing, after it gives control back.
 */
#include "core/loop.h"

#include <cstdio>

#include "core/cancellation.h"
#include "core/task.h"

namespace Engine {

// ---- Lists -----------------------------------------------------------------------------------

void WaitNode::Unlink() {
    if (!list) return;
    if (prev) {
        prev->next = next;
    } else {
        list->head = next;
    }
    if (next) {
        next->prev = prev;
    } else {
        list->tail = prev;
    }
    prev = next = nullptr;
    list = nullptr;
}

void WaitList::PushBack(WaitNode* node) {
    // A node is in at most one list, so it leaves its old one first. Code walking that list must
    // read next before this call.
    node->Unlink();
    node->list = this;
    node->prev = tail;
    node->next = nullptr;
    if (tail) {
        tail->next = node;
    } else {
        head = node;
    }
    tail = node;
}

WaitNode* WaitList::PopFront() {
    WaitNode* node = head;
    if (node) node->Unlink();
    return node;
}

// ---- Loop ------------------------------------------------------------------------------------

namespace {

std::atomic<Loop::ErrorSink> gErrorSink{nullptr};

void DefaultSink(const std::exception_ptr& error, const char* where) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled error in %s: %s\n", where, e.what());
    }
}

}  // namespace

Loop& Loop::Main() {
    static Loop loop;
    return loop;
}

Loop::~Loop() = default;

void Loop::SetErrorSink(ErrorSink sink) { gErrorSink.store(sink); }

void Loop::ReportError(const std::exception_ptr& error, const char* where) {
    if (!error) return;
    const auto sink = gErrorSink.load();
    (sink ? sink : &DefaultSink)(error, where);
}

void Loop::Post(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Loop::Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }

void Loop::Enqueue(WaitNode* node) {
    switch (node->kind) {
        case WaitNode::Kind::Ready:
            ready_.PushBack(node);
            break;
        case WaitNode::Kind::EndOfFrame:
            endOfFrame_.PushBack(node);
            break;
        default:
            frameWaits_.PushBack(node);
            break;
    }
}

void Loop::RunPosted() {
    {
        std::lock_guard lock(postedMutex_);
        // Work runs without the mutex, so it may call Post itself; what it posts waits for the
        // next RunPosted.
        running_.swap(posted_);
    }
    for (auto& work : running_) {
        try {
            work();
        } catch (const std::exception&) {
            ReportError(std::current_exception(), "a message from another thread");
        }
    }
    running_.clear();
}

void Loop::RunWaits() {
    // Due nodes are gathered before any is resumed, so a coroutine that waits again is not visited
    // twice in this pass. As due is a linked list, a node destroyed by an earlier resume can still
    // leave it.
    WaitList due;
    for (WaitNode* node = frameWaits_.head; node;) {
        WaitNode* next = node->next;
        bool ready = false;
        if (node->token && node->token->IsCancellationRequested()) {
            node->canceled = true;
            ready = true;
        } else if (clock_.frame > node->frame) {
            switch (node->kind) {
                case WaitNode::Kind::Frame:
                    // A wait of 3 frames armed in frame 10 ends in frame 13. A wait of 0 ends in
                    // frame 11, because the outer test requires a later frame.
                    ready = clock_.frame >= node->frame + static_cast<int64_t>(node->until);
                    break;
                case WaitNode::Kind::Seconds:
                    ready = clock_.time >= node->until;
                    break;
                case WaitNode::Kind::RealSeconds:
                    ready = clock_.realTime >= node->until;
                    break;
                case WaitNode::Kind::Poll:
                    ready = node->Due();
                    break;
                default:
                    ready = true;
                    break;
            }
        }
        if (ready) due.PushBack(node);
        node = next;
    }
    while (WaitNode* node = due.PopFront())
        Resume(node);
}

// Runs until both queues are empty, so work that becomes ready on the way still runs in this call.
// Deferred callbacks run only when no ready node is left.
void Loop::RunReady() {
    for (;;) {
        if (WaitNode* node = ready_.PopFront()) {
            Resume(node);
        } else if (!deferred_.empty()) {
            RunDeferred();
        } else {
            return;
        }
    }
}

void Loop::RunDeferred() {
    std::vector<std::function<void()>> work;
    work.swap(deferred_);
    for (auto& item : work) {
        try {
            item();
        } catch (const std::exception&) {
            ReportError(std::current_exception(), "a task callback");
        }
    }
}

void Loop::RunEndOfFrame() {
    // Nodes move to a separate list first, so a coroutine that again waits for the end of the
    // frame resumes at the next one instead of looping here.
    WaitList due;
    while (WaitNode* node = endOfFrame_.PopFront())
        due.PushBack(node);
    while (WaitNode* node = due.PopFront())
        Resume(node);
    RunReady();
}

void Loop::RunFrame(double deltaSeconds) {
    clock_.frame += 1;
    clock_.time += deltaSeconds;
    clock_.realTime += deltaSeconds;
    RunPosted();
    RunWaits();
    RunReady();
    RunEndOfFrame();
}

void Loop::Resume(WaitNode* node) {
    RoutineState* routine = node->routine;
    const std::coroutine_handle<> handle = node->handle;
    if (routine && (routine->stopRequested || routine->done)) return;
    // While running is above zero, Stop only marks the routine, since a coroutine must not be
    // destroyed while it executes. It is reaped below once the count is back at zero.
    if (routine) ++routine->running;
    handle.resume();  // the node is gone from here on: it lived in the frame's awaiter
    if (routine && --routine->running == 0 && (routine->done || routine->stopRequested)) {
        routine->runner->Reap(routine);
    }
}

size_t Loop::WaitingCount() const {
    size_t n = 0;
    for (const WaitList* list : {&frameWaits_, &ready_, &endOfFrame_}) {
        for (WaitNode* node = list->head; node; node = node->next)
            ++n;
    }
    return n;
}

void Loop::Shutdown() {
    // A resumed coroutine may wait again, so canceling is repeated; the limit ends this even if
    // one keeps waiting.
    for (int round = 0; round < 64; ++round) {
        if (frameWaits_.Empty() && endOfFrame_.Empty() && ready_.Empty() && deferred_.empty()) break;
        for (WaitList* list : {&frameWaits_, &endOfFrame_}) {
            while (WaitNode* node = list->PopFront()) {
                node->canceled = true;
                ready_.PushBack(node);
            }
        }
        RunReady();
    }
    RunPosted();
}

// ---- Waits -----------------------------------------------------------------------------------

void Detail::FrameAwaiter::Arm() {
    Loop& loop = Loop::Main();
    const LoopClock& clock = loop.Clock();
    // Lets RunWaits hold the node until a later frame. The times below are absolute: 0.5 seconds
    // armed at time 2.0 gives until = 2.5.
    frame = clock.frame;
    switch (kind) {
        case Kind::Frame:
            until = static_cast<double>(frames_);
            break;
        case Kind::Seconds:
            until = clock.time + seconds_;
            break;
        case Kind::RealSeconds:
            until = clock.realTime + seconds_;
            break;
        default:
            break;
    }
    loop.Enqueue(this);
}

// ---- Tasks -----------------------------------------------------------------------------------

Detail::TaskStateBase::~TaskStateBase() {
    if (error && !observed && !IsCancellation(error)) Loop::ReportError(error, "a task that nobody awaited");
}

void Detail::TaskStateBase::Finish() noexcept {
    done = true;
    Loop& loop = Loop::Main();
    while (WaitNode* node = waiters.PopFront()) {
        // A waiter counts as having seen the error, so the destructor will not report it. Kind
        // Ready makes Enqueue pick the list that RunReady drains.
        observed = true;
        node->kind = WaitNode::Kind::Ready;
        loop.Enqueue(node);
    }
    for (auto& callback : callbacks)
        loop.Defer(std::move(callback));
    callbacks.clear();
}

bool Detail::IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledError&) {
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Awaits the tasks in list order and goes on after a failure. If the second fails late and the
// third early, the second's error is still the one rethrown.
Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (const std::exception&) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

// ---- Routines --------------------------------------------------------------------------------

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    p.finished = true;
    // A child's error stays in its promise for await_resume to rethrow in the parent; only the
    // outermost routine reports its own here.
    if (p.parent) {
        Loop::Main().Enqueue(p.parent);
    } else if (p.root) {
        p.root->done = true;
        if (p.error && !Detail::IsCancellation(p.error)) Loop::ReportError(p.error, "a routine");
    }
}

bool Routine::Awaiter::Start() {
    promise_type& p = child_.promise();
    p.root = routine;
    p.parent = this;
    child_.resume();
    // The child ended without suspending for a wait, and its final step has already queued this
    // node. Unlinking it prevents a second resume.
    if (p.finished) {
        Unlink();
        return false;
    }
    return true;
}

void Routine::Awaiter::await_resume() {
    if (!child_) return;
    std::exception_ptr error = child_.promise().error;
    child_.destroy();
    child_ = {};
    if (error) std::rethrow_exception(error);
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineId RoutineRunner::Start(Routine routine) {
    if (!routine.Valid()) return 0;
    auto state = std::make_unique<RoutineState>();
    RoutineState* raw = state.get();
    Routine::Handle handle = routine.Release();
    handle.promise().root = raw;
    raw->handle = handle;
    raw->runner = this;
    raw->id = nextId_++;
    routines_.push_back(std::move(state));
    // Counted as running during the first step too, so a Stop from inside only marks it. A routine
    // that ends within this step is reaped and 0 is returned.
    ++raw->running;
    handle.resume();
    if (--raw->running == 0 && (raw->done || raw->stopRequested)) {
        Reap(raw);
        return 0;
    }
    return raw->id;
}

bool RoutineRunner::Stop(RoutineId id) {
    for (const auto& state : routines_) {
        if (state->id == id && !state->stopRequested) {
            Stop(state.get());
            return true;
        }
    }
    return false;
}

void RoutineRunner::Stop(RoutineState* state) {
    if (state->running > 0) {
        state->stopRequested = true;
    } else {
        Reap(state);
    }
}

void RoutineRunner::StopAll() {
    // Works on copied pointers, because Stop can erase from routines_ while it is being walked.
    std::vector<RoutineState*> all;
    for (const auto& state : routines_) {
        if (!state->stopRequested) all.push_back(state.get());
    }
    for (RoutineState* state : all)
        Stop(state);
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    for (const auto& state : routines_) {
        if (state->id == id) return !state->done && !state->stopRequested;
    }
    return false;
}

size_t RoutineRunner::Count() const {
    size_t n = 0;
    for (const auto& state : routines_)
        n += (state->done || state->stopRequested) ? 0 : 1;
    return n;
}

void RoutineRunner::Reap(RoutineState* state) {
    for (auto it = routines_.begin(); it != routines_.end(); ++it) {
        if (it->get() != state) continue;
        // Taken out of the list before its frame is destroyed, so destructors that call back into
        // the runner no longer find it there.
        std::unique_ptr<RoutineState> owned = std::move(*it);
        routines_.erase(it);
        // Destroying the frame destroys its awaiters, which leave the loop's lists.
        owned->handle.destroy();
        return;
    }
}

}  // namespace Engine
