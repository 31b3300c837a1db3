#pragma once
/// Layers that scene objects are sorted into for ray casts and overlap tests, and the masks that
/// select them. A layer is a number from 0 to 31; a mask holds bit 1 << layer for every layer it
/// selects. The names of the layers form one table for the process; unnamed layers have the empty
/// name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct LayerMask {
    static constexpr int32_t kLayerCount = 32;

    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t value) : value(value) {}
    constexpr operator int32_t() const { return value; }

    /// The layer of that name, or -1 when no layer has it.
    static int32_t NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int32_t layer);
    /// The mask of every named layer among names; unknown names add nothing.
    static int32_t GetMask(const std::vector<std::string>& names);
    /// Names a layer (empty to clear it); throws OutOfRangeError outside 0..31.
    static void SetLayerName(int32_t layer, std::string name);
    /// Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
    /// 5 "UI".
    static void ResetLayerNames();
};

}  // namespace Engine
