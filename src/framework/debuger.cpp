/*
 * Implements the assertion that logs and then throws, and two ways to time work. The recordings
 * form a stack in two parallel arrays, one for start times and one for keys, with RecordPos as the
 * count of open ones and the index of the next free slot. Begin and end calls therefore nest, and
 * an outer recording includes the time of the inner ones.
 */
#include "framework/debuger.h"

#include <array>
#include <chrono>

#include "core/error.h"
#include "core/format.h"

namespace Korvane {

namespace {

// The recordings belong to the main thread and are not synchronised.
std::array<float, Debuger::kMaxRecords> RecordTime{};
// Built on first use and never freed, so the keys stay usable while other static objects are
// destroyed at exit.
std::array<std::string, Debuger::kMaxRecords>& RecordKey() {
    static auto* keys = new std::array<std::string, Debuger::kMaxRecords>();
    return *keys;
}
int32_t RecordPos = 0;

/// Seconds since the first recording of the process, in single precision as the stack holds them.
float SecondsSinceStart() {
    using Clock = std::chrono::steady_clock;
    // Set by the first call, which therefore returns a value near 0. Counting from there keeps the
    // numbers small, where a float is most precise.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<float>(Clock::now() - start).count();
}

}  // namespace

[[gnu::noinline]] void Debuger::Assert(bool result, std::string_view msg, LogArgs args) {
    if (result) return;
    std::string text = "Assert Failed! ";
    if (!msg.empty()) text += Engine::FormatList(msg, args.Span());
    Log::LogErrorWithStack(text, 2);
    throw AssertionError(text);
}

[[gnu::noinline]] void Debuger::Assert(int32_t value) { Assert(value != 0); }
[[gnu::noinline]] void Debuger::Assert(int64_t value) { Assert(value != 0); }

void Debuger::BeginRecordTime(std::string key) {
    if (RecordPos >= kMaxRecords) throw Engine::OutOfRangeError("BeginRecordTime: 10 recordings are open already.");
    RecordTime[RecordPos] = SecondsSinceStart();
    RecordKey()[RecordPos] = std::move(key);
    ++RecordPos;
}

std::string Debuger::EndRecordTime(bool printLog) {
    if (RecordPos <= 0) throw Engine::OutOfRangeError("EndRecordTime: no recording is open.");
    // Lowering the count first turns it into the index of the newest recording: with two open,
    // slot 1 is closed and slot 0 stays open.
    --RecordPos;
    const double elapsed = SecondsSinceStart() - RecordTime[RecordPos];
    const std::string& key = RecordKey()[RecordPos];
    if (printLog) Log::Info("[RecordTime] {0} use {1}s", {key, elapsed});
    return Engine::Format("[RecordTime] {0} use {1}s.", key, elapsed);
}

void Debuger::WatchPerformance(std::string_view outputStr, const std::function<void()>& action) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (action) action();
    // Reached only when the action returns; an exception from it passes through and no time is
    // logged.
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    Log::Warning(outputStr, {Engine::Format("{0:F7}", milliseconds / 1000)});
}

void Debuger::WatchPerformance(const std::function<void()>& action) { WatchPerformance("执行耗费时间: {0}s", action); }

}  // namespace Korvane
