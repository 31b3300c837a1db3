/*
 * Reads the time through one replaceable function shared by all stopwatches, so swapping it
 * mid-measurement mixes two clocks.
 */
#include "worldmap/stopwatch.h"

#include <chrono>

namespace Korvane {

namespace {

int64_t SystemNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Stopwatch::Source& CurrentSource() {
    static Stopwatch::Source source = &SystemNanoseconds;
    return source;
}

}  // namespace

void Stopwatch::SetSource(Source source) { CurrentSource() = source ? source : &SystemNanoseconds; }

void Stopwatch::Restart() {
    start_ = CurrentSource()();
    stopped_ = -1;
}

void Stopwatch::Stop() { stopped_ = CurrentSource()(); }

int64_t Stopwatch::ElapsedMilliseconds() const {
    // A negative stopped_ means still running, so the current time is used. The division drops
    // fractions: 2,999,999 ns gives 2.
    const int64_t end = stopped_ >= 0 ? stopped_ : CurrentSource()();
    return (end - start_) / 1000000;
}

}  // namespace Korvane
