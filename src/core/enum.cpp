/*
 * Builds an enumeration's table by cutting its declaration text at the commas and pairing each
 * piece with the value at the same position.
 */
#include "core/enum.h"

#include "core/text.h"

namespace Engine {

EnumTable::EnumTable(std::string_view typeName, std::string_view declaration, std::span<const int64_t> values)
    : typeName_(typeName) {
    const auto parts = Text::Split(declaration, ',');
    for (size_t i = 0; i < parts.size() && i < values.size(); ++i) {
        std::string_view part = parts[i];
        // "HotUpdate = 3" keeps only "HotUpdate". The number in the text is not read, because the
        // value comes from the compiled enumerator.
        if (const size_t eq = part.find('='); eq != std::string_view::npos) part = part.substr(0, eq);
        entries_.push_back({std::string(Text::Trim(part)), values[i]});
    }
}

std::optional<std::string_view> EnumTable::NameOf(int64_t value) const {
    for (const auto& entry : entries_) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace Engine
