#pragma once
/// Sorting layers: named groups that order transparent renderers, before their sorting order.
/// "Default" has id 0; layers draw in the order they were added.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
public:
    /// Adds a layer after the others and returns its id; an existing name keeps its id.
    static int32_t Add(const std::string& name);
    /// The id of a name, or 0 (Default) for an unknown one.
    static int32_t NameToID(std::string_view name);
    static std::string IDToName(int32_t id);
    /// Where a layer draws: 0 for the first; an unknown id counts as Default.
    static int32_t GetLayerValueFromID(int32_t id);
    static int32_t GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
    static std::vector<std::string> layers();
    /// Back to Default alone.
    static void Reset();
};

}  // namespace Engine
