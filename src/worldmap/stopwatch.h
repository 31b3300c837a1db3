#pragma once
/// Measures time spent in whole milliseconds on a monotonic clock. The clock can be replaced, so
/// that code run under a budget can be tested without depending on the machine's speed.
#include <cstdint>

namespace Korvane {

class Stopwatch {
public:
    /// Nanoseconds on a monotonic clock; none restores the system's.
    using Source = int64_t (*)();
    static void SetSource(Source source);

    void Restart();
    void Stop();
    /// Whole milliseconds since the last Restart, up to Stop when it was stopped.
    int64_t ElapsedMilliseconds() const;

private:
    int64_t start_ = 0;
    int64_t stopped_ = -1;
};

}  // namespace Korvane
