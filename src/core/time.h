#pragma once
/// Calendar time: a point in time with the calendar fields of either local time or UTC, and its
/// text forms by custom patterns ("yyyy-MM-dd HH:mm:ss", "HH:mm:ss.ffff", "yyyyMMdd").
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class DateTime {
public:
    /// The earliest representable time; what an unset time stamp holds.
    static DateTime MinValue();
    static DateTime Now();
    static DateTime UtcNow();
    /// The clock alone, microseconds since 1970 in UTC, without the calendar fields, from the
    /// system's coarse clock where it has one: a few milliseconds of resolution for a fraction of
    /// the cost, for stamps that are compared in seconds.
    static int64_t UtcNowCoarseMicros();
    /// A local time from its calendar fields.
    static DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                          int millisecond = 0);
    static DateTime FromUnixMicros(int64_t micros, bool local);

    /// Where Now and UtcNow read the clock: microseconds since 1970 in UTC. Tests set their own;
    /// none restores the system clock.
    using ClockSource = int64_t (*)();
    static void SetClockSource(ClockSource source);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    int Millisecond() const { return static_cast<int>(fraction_ / 1000); }
    bool IsLocal() const { return local_; }
    int64_t UnixMicros() const { return micros_; }

    /// Seconds from `earlier` to this time.
    double SecondsSince(const DateTime& earlier) const { return (micros_ - earlier.micros_) / 1e6; }
    DateTime AddSeconds(double seconds) const;

    /// The text under a custom pattern: y, M, d, H, h, m, s, f (fractions), t (AM/PM), quoted
    /// literals and backslash escapes; any other character stands as it is.
    std::string ToString(std::string_view pattern) const;
    /// The default form, "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

    auto operator<=>(const DateTime& other) const { return micros_ <=> other.micros_; }
    bool operator==(const DateTime& other) const { return micros_ == other.micros_; }

private:
    void Fill();

    int64_t micros_ = 0;
    bool local_ = false;
    int year_ = 1970, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
    int64_t fraction_ = 0;  // microseconds within the second
};

}  // namespace Engine
