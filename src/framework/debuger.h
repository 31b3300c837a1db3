#pragma once
/// Assertions with a formatted message, a small stack of named time recordings and a performance
/// watch around a piece of work, for host code; everything is written through Log.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/log.h"

namespace Korvane {

class Debuger {
public:
    /// At most this many recordings are open at a time.
    static constexpr int kMaxRecords = 10;

    template <Presence T>
    static bool Check(const T& obj, std::string_view formatStr = {}, LogArgs args = {}) {
        return Log::Check(obj, formatStr, args);
    }

    /// On false logs "Assert Failed! " followed by msg formatted with args (when msg is not
    /// empty), with a frame, and raises AssertionError with that same text.
    static void Assert(bool result, std::string_view msg = {}, LogArgs args = {});
    /// Fails on 0.
    static void Assert(int32_t value);
    static void Assert(int64_t value);
    /// Fails on none.
    template <Presence T>
    static void Assert(const T& obj) {
        Assert(static_cast<bool>(obj));
    }

    // Time recordings, main thread only. Opening an eleventh or closing with none open raises
    // Engine::OutOfRangeError and leaves the stack as it was.

    static void BeginRecordTime(std::string key);
    /// Closes the newest recording; with printLog an Info line "[RecordTime] <key> use <s>s".
    /// Returns "[RecordTime] <key> use <s>s." with the seconds in their default text form.
    static std::string EndRecordTime(bool printLog = true);

    /// Times the action (none is skipped) and writes its seconds, with seven decimals, into
    /// Log::Warning(outputStr, {seconds}).
    static void WatchPerformance(std::string_view outputStr, const std::function<void()>& action);
    /// The same with the text "执行耗费时间: {0}s".
    static void WatchPerformance(const std::function<void()>& action);
};

}  // namespace Korvane
