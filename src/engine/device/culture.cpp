#include "engine/device/culture.h"

#include <clocale>
#include <locale>

namespace Engine {

namespace {

CultureInfo& Current() {
    static CultureInfo current([] {
        const char* name = std::setlocale(LC_ALL, nullptr);
        const std::string text = name ? name : "";
        return text == "C" || text == "POSIX" ? std::string() : text;
    }());
    return current;
}

}  // namespace

std::string Calendar::Name() const { return std::string(EnumName(kind_)) + "Calendar"; }

const std::vector<CalendarKind>& Calendar::All() {
    static const std::vector<CalendarKind> all = [] {
        std::vector<CalendarKind> kinds;
        for (const auto& entry : EnumTableOf<CalendarKind>().Entries())
            kinds.push_back(static_cast<CalendarKind>(entry.value));
        return kinds;
    }();
    return all;
}

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant{std::string()};
    return invariant;
}

const CultureInfo& CultureInfo::CurrentCulture() { return Current(); }

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    Current() = culture;
    if (culture.IsInvariant()) {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
}

}  // namespace Engine
