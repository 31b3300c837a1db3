#pragma once
/// Reading the members of a map file's objects: a missing number reads as 0 and a missing string
/// as none; a number that does not fit 32 bits is a DataError naming its key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Json;
}

namespace TowerMapEditor::MapJson {

int32_t ReadInt(const Engine::Json& object, std::string_view key);
std::optional<std::string> ReadString(const Engine::Json& object, std::string_view key);

}  // namespace TowerMapEditor::MapJson
