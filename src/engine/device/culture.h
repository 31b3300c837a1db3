#pragma once
/// The culture that numbers and dates are read and written in, and the calendar systems a culture
/// may count in. The host keeps one invariant culture on its main thread, so a number or a date
/// reads and prints the same on every device whatever the user's locale.
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"

namespace Engine {

KORVANE_ENUM(CalendarKind, int32_t, ChineseLunisolar = 0, Hebrew = 1, Hijri = 2, Japanese = 3, JapaneseLunisolar = 4,
             Korean = 5, KoreanLunisolar = 6, Persian = 7, Taiwan = 8, TaiwanLunisolar = 9, ThaiBuddhist = 10,
             UmAlQura = 11, Gregorian = 12, Julian = 13);

/// One calendar system, as a value.
class Calendar {
public:
    explicit Calendar(CalendarKind kind) : kind_(kind) {}
    CalendarKind Kind() const { return kind_; }
    /// The system's name, such as "HebrewCalendar".
    std::string Name() const;
    /// Every system, in the order of `CalendarKind`.
    static const std::vector<CalendarKind>& All();

private:
    CalendarKind kind_;
};

class CultureInfo {
public:
    /// The culture of no language and no region: "." decimals, no grouping.
    static const CultureInfo& InvariantCulture();
    /// The main thread's culture: the environment's locale until it is set.
    static const CultureInfo& CurrentCulture();
    /// Makes `culture` the main thread's; the invariant one also makes the process's C and C++
    /// locales the classic ones, which every formatting call of the libraries below reads.
    static void SetCurrentCulture(const CultureInfo& culture);

    /// "" for the invariant culture, else a locale name such as "de_DE.UTF-8".
    const std::string& Name() const { return name_; }
    bool IsInvariant() const { return name_.empty(); }

    explicit CultureInfo(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

}  // namespace Engine
