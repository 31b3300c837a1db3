/*
 * Drives coroutines by hand through the process-wide main loop, one Step per frame, and checks in
 * which frame each one resumes. A Task runs at once up to its first unfinished await and is then
 * resumed by the loop, never inside the call that completes it. A Routine behaves alike but
 * belongs to a RoutineRunner, which can stop it and destroys its frame. Since the loop is shared
 * between tests, the fixture shuts it down after each one.
 */
#include <gtest/gtest.h>

#include "core/task.h"

namespace Engine {
namespace {

/// Runs the main loop frame by frame, as the engine does.
class LoopTest : public ::testing::Test {
protected:
    // Runs after the locals of the test body are gone, so tasks and runners have already been
    // destroyed. Waits left behind would otherwise resume in the next test's frames.
    void TearDown() override {
        Loop::Main().Shutdown();
        EXPECT_EQ(Loop::Main().WaitingCount(), 0u);
    }
    void Step(int count = 1, double delta = 1.0 / 30) {
        for (int i = 0; i < count; ++i)
            Loop::Main().RunFrame(delta);
    }
    int64_t Frame() const { return Loop::Main().Clock().frame; }
};

// The tasks are taken by value so that they live in the coroutine frame across suspensions. An
// error in a leaves at the first co_await, before b is looked at.
Task<int> Add(Task<int> a, Task<int> b) {
    const int x = co_await a;
    const int y = co_await b;
    co_return x + y;
}

Task<int> AfterFrames(int frames, int value) {
    co_await Frames(frames);
    co_return value;
}

TEST_F(LoopTest, TasksStartAtOnceAndFinishInTheLoop) {
    TaskSource<int> source;
    // The first input is already finished, so Add passes it without suspending and stops at the
    // source.
    Task<int> sum = Add(Task<int>::FromResult(2), source.GetTask());
    EXPECT_FALSE(sum.IsDone());
    source.SetResult(40);
    EXPECT_FALSE(sum.IsDone());  // the awaiter resumes in the loop, not inside SetResult
    Step();
    ASSERT_TRUE(sum.IsDone());
    EXPECT_EQ(sum.Result(), 42);
}

TEST_F(LoopTest, ChainsOfFinishedTasksDoNotGrowTheStack) {
    Task<int> t = Task<int>::FromResult(0);
    // Both inputs are finished each time, so every Add completes inside its own call and no Step
    // is needed. Resuming through nested calls could exhaust the stack at this length.
    for (int i = 0; i < 100000; ++i)
        t = Add(t, Task<int>::FromResult(1));
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 100000);
}

TEST_F(LoopTest, ErrorsReachTheAwaiterAndThen) {
    TaskSource<int> source;
    Task<int> sum = Add(source.GetTask(), Task<int>::FromResult(1));
    std::string seen;
    sum.Then([&](const Task<int>& t) {
        try {
            // Result rethrows the stored error, which is how the callback gets at its message.
            t.Result();
        } catch (const std::exception& e) {
            seen = e.what();
        }
    });
    source.SetError(std::make_exception_ptr(DataError("broken")));
    // One frame is enough for the error to pass through Add and reach the callback.
    Step();
    EXPECT_TRUE(sum.IsFaulted());
    EXPECT_EQ(seen, "broken");
}

TEST_F(LoopTest, NextFrameNeverResumesInTheSameFrame) {
    std::vector<int64_t> resumed;
    // A lambda coroutine reads its captures through the closure, so the closure must outlive it.
    auto body = [&]() -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            resumed.push_back(Frame());
        }
    };
    auto task = body();
    // The body has already run to its first wait, so the first resume belongs to the next frame,
    // start + 1.
    const int64_t start = Frame();
    // Two frames more than needed, to show that nothing resumes again.
    Step(5);
    EXPECT_EQ(resumed, (std::vector<int64_t>{start + 1, start + 2, start + 3}));
    EXPECT_TRUE(task.IsDone());
}

TEST_F(LoopTest, SecondsFollowScaledTimeAndUntilPollsOnceAFrame) {
    auto task = AfterFrames(1, 0);
    int polls = 0;
    bool flag = false;
    auto body = [&]() -> Task<void> {
        co_await Seconds(0.1);
        co_await Until([&] {
            ++polls;
            return flag;
        });
    };
    auto waiting = body();
    // 0.08 s have passed, still short of 0.1, so the predicate must not have been called.
    Step(2, 0.04);
    EXPECT_EQ(polls, 0);
    Step(1, 0.04);  // 0.12 s: the seconds are over, the predicate is tested at once
    EXPECT_EQ(polls, 1);
    Step(2);
    EXPECT_EQ(polls, 3);
    flag = true;
    Step();
    EXPECT_TRUE(waiting.IsDone());
}

TEST_F(LoopTest, CancelledWaitsEndWithTheCancellationError) {
    CancellationSource cancel;
    // Until is given the address of the token, so the token has to outlive the wait.
    const CancellationToken token = cancel.Token();
    // The predicate never holds, so only the cancellation can end this wait.
    auto body = [&]() -> Task<void> { co_await Until([] { return false; }, &token); };
    auto task = body();
    Step(3);
    EXPECT_FALSE(task.IsDone());
    cancel.Cancel();
    Step();
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(LoopTest, WhenAllWaitsForEveryTaskAndRaisesTheFirstError) {
    std::vector<Task<void>> tasks;
    TaskSource<void> failing;
    auto three = []() -> Task<void> { co_await Frames(3); };
    tasks.push_back(three());
    tasks.push_back(failing.GetTask());
    auto all = WhenAll(tasks);
    // The failure comes while the other task still has three frames to go. After two frames
    // WhenAll must still be waiting; it reports the error only once both have ended.
    failing.SetError(std::make_exception_ptr(DataError("first")));
    Step(2);
    EXPECT_FALSE(all.IsDone());
    Step(2);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), DataError);
}

// ---- Routines ----

Routine Count(std::vector<int>& log, int from, int to) {
    for (int i = from; i < to; ++i) {
        log.push_back(i);
        co_await NextFrame();
    }
}

// The inner routine logs 1 and 2 with a wait after each, and 9 follows only when it has ended,
// giving 0, 1, 2, 9.
Routine Outer(std::vector<int>& log) {
    log.push_back(0);
    co_await Count(log, 1, 3);
    log.push_back(9);
}

TEST_F(LoopTest, RoutinesRunToTheirFirstWaitAndNestedRoutinesRunInside) {
    RoutineRunner runner;
    std::vector<int> log;
    const RoutineId id = runner.Start(Outer(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    EXPECT_TRUE(runner.IsRunning(id));
    Step(3);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 9}));
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(LoopTest, StoppingARoutineDestroysItsFramesAndTheirWaits) {
    // Each routine holds a copy of the pointer in its frame, so the use count tells whether the
    // frames were destroyed.
    auto counter = std::make_shared<int>(0);
    {
        RoutineRunner runner;
        auto forever = [](std::shared_ptr<int> c) -> Routine {
            for (;;) {
                ++*c;
                co_await Seconds(100);
            }
        };
        runner.Start(forever(counter));
        runner.Start(forever(counter));
        EXPECT_EQ(Loop::Main().WaitingCount(), 2u);
    }
    EXPECT_EQ(Loop::Main().WaitingCount(), 0u);
    EXPECT_EQ(counter.use_count(), 1);  // both frames are gone with their locals
}

TEST_F(LoopTest, ARoutineStoppedFromInsideEndsAtItsNextWait) {
    RoutineRunner runner;
    std::vector<std::string> log;
    auto self = [&]() -> Routine {
        log.push_back("before");
        // The routine stops itself while its frame is executing, so the frame cannot go away yet.
        // It runs on to the next co_await and is not resumed from there.
        runner.StopAll();
        log.push_back("after stop");
        co_await NextFrame();
        log.push_back("never");
    };
    auto other = [&]() -> Routine {
        co_await NextFrame();
        log.push_back("other");
    };
    // A routine that is left alone does resume, which shows that the missing entry later is due to
    // StopAll.
    runner.Start(other());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
    log.clear();
    runner.Start(self());
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after stop"}));
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(LoopTest, ARoutineCanAwaitATaskAndBeStoppedWhileItWaits) {
    RoutineRunner runner;
    TaskSource<int> source;
    int got = 0;
    auto wait = [&]() -> Routine { got = co_await source.GetTask(); };
    const RoutineId id = runner.Start(wait());
    runner.Stop(id);
    // The result arrives after the stop and must not resume the destroyed frame, so got stays 0.
    source.SetResult(7);
    Step();
    EXPECT_EQ(got, 0);

    runner.Start(wait());
    Step();
    EXPECT_EQ(got, 7);  // already done: no suspension
}

}  // namespace
}  // namespace Engine
