/*
 * Translates between layer names and numbers through one table shared by the process, filled with
 * the built-in names on first use. The lookups read the table and GetMask builds on NameToLayer,
 * so a renamed layer affects later calls but not masks already computed.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "core/error.h"
#include "core/format.h"

namespace Engine {

namespace {

using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

LayerNames BuiltInNames() {
    LayerNames names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

LayerNames& Names() {
    static LayerNames names = BuiltInNames();
    return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold the empty name, so without this an empty query would match the first of
    // them.
    if (name.empty()) return -1;
    const LayerNames& names = Names();
    // Names need not be unique; the lowest layer number wins.
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        if (names[layer] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& name : names) {
        // Unsigned, so that layer 31 can use the top bit. "Default" and "UI" give 1 | 32 = 33.
        if (const int32_t layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        throw OutOfRangeError(Format("Layer {0} is outside 0 to 31.", layer));
    }
    Names()[layer] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace Engine
