/*
 * Keeps a point in time as microseconds since 1970 and derives the calendar fields from it. The
 * factories go through FromUnixMicros, which sets the count and the local flag before Fill
 * computes the fields, so the two stay in step. Now, UtcNow and UtcNowCoarseMicros first consult
 * one process-wide clock source, and fall back to system clocks when none is set. ToString formats
 * the stored fields and does not read the clock or the time zone again.
 */
#include "core/time.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine {

namespace {

// Null selects the system clocks. Relaxed order is enough for the pointer itself, but it publishes
// no other data that a source may rely on.
std::atomic<DateTime::ClockSource> gClock{nullptr};

int64_t SystemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t CoarseMicros() {
#ifdef CLOCK_REALTIME_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0) return int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
#endif
    return SystemMicros();
}

int64_t ReadClock() {
    const auto source = gClock.load(std::memory_order_relaxed);
    return source ? source() : SystemMicros();
}

constexpr int64_t kMinMicros = -62135596800LL * 1000000;  // 0001-01-01T00:00:00Z

// Rounds towards minus infinity, where plain division rounds towards zero. For times before 1970
// this keeps the fraction non-negative: -1 microsecond becomes second -1 with fraction 999999.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void DateTime::SetClockSource(ClockSource source) { gClock.store(source, std::memory_order_relaxed); }

DateTime DateTime::MinValue() { return FromUnixMicros(kMinMicros, false); }
DateTime DateTime::Now() { return FromUnixMicros(ReadClock(), true); }
DateTime DateTime::UtcNow() { return FromUnixMicros(ReadClock(), false); }
int64_t DateTime::UtcNowCoarseMicros() {
    const auto source = gClock.load(std::memory_order_relaxed);
    return source ? source() : CoarseMicros();
}

DateTime DateTime::FromUnixMicros(int64_t micros, bool local) {
    DateTime t;
    t.micros_ = micros;
    t.local_ = local;
    t.Fill();
    return t;
}

DateTime DateTime::Local(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value leaves it to mktime to decide whether daylight saving time applies at that
    // date.
    fields.tm_isdst = -1;
    // mktime normalises fields beyond their range, so January 32 becomes February 1; Fill then
    // reads the fields back from the resulting count.
    const std::time_t seconds = mktime(&fields);
    return FromUnixMicros(static_cast<int64_t>(seconds) * 1000000 + int64_t{millisecond} * 1000, true);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest microsecond and keeps the local or UTC setting, with the calendar
    // fields computed afresh.
    return FromUnixMicros(micros_ + static_cast<int64_t>(std::llround(seconds * 1e6)), local_);
}

void DateTime::Fill() {
    const int64_t seconds = FloorDiv(micros_, 1000000);
    fraction_ = micros_ - seconds * 1000000;
    std::tm fields{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    if (local_) {
        localtime_r(&t, &fields);
    } else {
        gmtime_r(&t, &fields);
    }
    year_ = fields.tm_year + 1900;
    month_ = fields.tm_mon + 1;
    day_ = fields.tm_mday;
    hour_ = fields.tm_hour;
    minute_ = fields.tm_min;
    second_ = fields.tm_sec;
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string out;
    // Pads with leading zeros up to `width` but never cuts digits: month 12 under "M" prints as
    // "12".
    const auto number = [&](int64_t value, size_t width) {
        std::string digits = std::to_string(value);
        if (digits.size() < width) out.append(width - digits.size(), '0');
        out += digits;
    };
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t run = 1;
        // A run of one repeated character forms a single field, and its length selects the width
        // or form.
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c) {
            case 'y':
                if (run <= 2) {
                    number(year_ % 100, run);
                } else {
                    number(year_, run);
                }
                break;
            case 'M':
                number(month_, std::min<size_t>(run, 2));
                break;
            case 'd':
                number(day_, std::min<size_t>(run, 2));
                break;
            case 'H':
                number(hour_, std::min<size_t>(run, 2));
                break;
            case 'h':
                // Hours 0 and 12 both print as 12, and 13 prints as 1.
                number(hour_ % 12 == 0 ? 12 : hour_ % 12, std::min<size_t>(run, 2));
                break;
            case 'm':
                number(minute_, std::min<size_t>(run, 2));
                break;
            case 's':
                number(second_, std::min<size_t>(run, 2));
                break;
            case 'f':
            case 'F': {
                const size_t digits = std::min<size_t>(run, 7);
                // Ten-millionths, as the finest pattern asks; microseconds give six real digits.
                int64_t value = fraction_ * 10;
                // Drops the digits beyond those asked for, without rounding: fraction 123456
                // becomes 1234560, and "ffff" leaves 1234.
                for (size_t k = 7; k > digits; --k)
                    value /= 10;
                number(value, digits);
                break;
            }
            case 't':
                out += hour_ < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
                break;
            case '\'':
            case '"': {
                const size_t end = pattern.find(c, i + 1);
                // An unclosed quote takes the rest of the pattern as literal text.
                const size_t stop = end == std::string_view::npos ? pattern.size() : end;
                out.append(pattern.substr(i + 1, stop - i - 1));
                i = stop == pattern.size() ? stop : stop + 1;
                // `i` is already past the literal, so the shared advance by `run` must be skipped.
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace Engine
