#pragma once
/// The main thread's scheduler. Every suspended coroutine of the host, routine or task, waits in one
/// of its lists and is resumed by it, never by whoever finished the work. The engine pumps it once
/// a frame: messages from other threads, the frame-based waits, the ready continuations, and the
/// end-of-frame waits. A wait never resumes in the frame in which it began.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/error.h"

namespace Engine {

class CancellationToken;
struct RoutineState;

struct WaitList;

/// One suspended coroutine in one of the loop's lists. It lives inside its awaiter, which lives in
/// the coroutine's frame, so destroying a suspended coroutine takes it out of its list.
struct WaitNode {
    enum class Kind : uint8_t { Ready, Frame, Seconds, RealSeconds, Poll, EndOfFrame };

    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode() { Unlink(); }

    /// For Poll waits: whether the awaited condition holds now.
    virtual bool Due() { return true; }

    void Unlink();
    bool Linked() const { return list != nullptr; }

    WaitNode* prev = nullptr;
    WaitNode* next = nullptr;
    WaitList* list = nullptr;
    std::coroutine_handle<> handle;
    RoutineState* routine = nullptr;  // the root routine whose frame this is, or none for tasks
    const CancellationToken* token = nullptr;
    int64_t frame = 0;  // the frame in which the wait began
    double until = 0;   // for Seconds and RealSeconds
    Kind kind = Kind::Ready;
    bool canceled = false;  // resumed because its token was cancelled
};

/// An intrusive list of wait nodes, in the order they were added.
struct WaitList {
    WaitNode* head = nullptr;
    WaitNode* tail = nullptr;

    WaitList() = default;
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;
    ~WaitList() {
        while (head)
            head->Unlink();
    }
    bool Empty() const { return head == nullptr; }
    void PushBack(WaitNode* node);
    WaitNode* PopFront();
};

/// The clocks that waits compare against; the engine sets them at the start of each frame.
struct LoopClock {
    int64_t frame = 0;
    double time = 0;      // scaled game time in seconds
    double realTime = 0;  // seconds since start, unaffected by the time scale or pauses
};

class Loop {
public:
    /// The main thread's loop; it exists from its first use to the end of the process.
    static Loop& Main();

    Loop() = default;
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    ~Loop();

    const LoopClock& Clock() const { return clock_; }
    void SetClock(const LoopClock& clock) { clock_ = clock; }

    /// Thread-safe: runs `work` on the main thread in the next `RunPosted`.
    void Post(std::function<void()> work);
    /// Main thread: runs `work` in the next ready pass of this frame.
    void Defer(std::function<void()> work);

    void Enqueue(WaitNode* node);

    /// The frame's passes, in the order the engine calls them.
    void RunPosted();
    void RunWaits();
    void RunReady();
    void RunEndOfFrame();
    /// All passes of one frame after advancing the clock: for tools and tests without an engine.
    void RunFrame(double deltaSeconds);

    /// Resumes every waiting coroutine with a cancellation error until nothing waits any more, so
    /// that frames unwind before the process ends.
    void Shutdown();

    size_t WaitingCount() const;

    /// Where an error that nobody awaited is reported (a failed routine, an unobserved task).
    using ErrorSink = void (*)(const std::exception_ptr& error, const char* where);
    static void SetErrorSink(ErrorSink sink);
    static void ReportError(const std::exception_ptr& error, const char* where);

private:
    void Resume(WaitNode* node);
    void RunDeferred();

    LoopClock clock_;
    WaitList frameWaits_;
    WaitList ready_;
    WaitList endOfFrame_;
    std::vector<std::function<void()>> deferred_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
};

}  // namespace Engine
