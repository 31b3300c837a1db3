#pragma once
/// Holds the calendar clock at a local time of the test's choosing while it lives.
#include <atomic>
#include <cstdint>

#include "core/time.h"

namespace Korvane::Testing {

class FixedClock {
public:
    explicit FixedClock(const Engine::DateTime& time) {
        Set(time);
        Engine::DateTime::SetClockSource(&Read);
    }
    ~FixedClock() { Engine::DateTime::SetClockSource(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    static void Set(const Engine::DateTime& time) { micros_ = time.UnixMicros(); }

private:
    static int64_t Read() { return micros_.load(); }
    static inline std::atomic<int64_t> micros_{0};
};

}  // namespace Korvane::Testing
