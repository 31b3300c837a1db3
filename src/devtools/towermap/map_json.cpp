/*
 * Reads single members, treating one of the wrong type like a missing one and refusing numbers out
 * of range.
 */
#include "devtools/towermap/map_json.h"

#include <cmath>
#include <limits>

#include "core/error.h"
#include "core/json.h"

namespace TowerMapEditor::MapJson {

int32_t ReadInt(const Engine::Json& object, std::string_view key) {
    const Engine::Json& value = object[key];
    if (!value.IsNumber()) return 0;
    const double number = value.IsInt() ? static_cast<double>(value.AsInt()) : std::trunc(value.AsDouble());
    // Fractions were cut toward zero, so -2.9 became -2. The negated test also catches NaN, and it
    // must precede the cast, which is undefined for a double out of range.
    if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()))
        throw Engine::DataError("\"" + std::string(key) + "\" does not fit a 32-bit integer");
    return value.IsInt() ? static_cast<int32_t>(value.AsInt()) : static_cast<int32_t>(number);
}

std::optional<std::string> ReadString(const Engine::Json& object, std::string_view key) {
    const Engine::Json& value = object[key];
    if (!value.IsString()) return std::nullopt;
    return value.AsString();
}

}  // namespace TowerMapEditor::MapJson
