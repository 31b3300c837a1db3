/*
 * Keeps one process-wide list of named layers, in which a layer's position is its drawing order
 * and its id is what callers hold on to.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

namespace Engine {

namespace {

struct Layer {
    int32_t id;
    std::string name;
};

std::vector<Layer>& Layers() {
    static std::vector<Layer> layers = {{0, "Default"}};
    return layers;
}

}  // namespace

int32_t SortingLayer::Add(const std::string& name) {
    auto& layers = Layers();
    for (const Layer& l : layers) {
        if (l.name == name) return l.id;
    }
    // Takes one more than the highest id in use: with 0, 1 and 2 present the new layer gets 3.
    int32_t id = 0;
    for (const Layer& l : layers)
        id = std::max(id, l.id);
    layers.push_back({id + 1, name});
    return id + 1;
}

int32_t SortingLayer::NameToID(std::string_view name) {
    for (const Layer& l : Layers()) {
        if (l.name == name) return l.id;
    }
    return 0;
}

std::string SortingLayer::IDToName(int32_t id) {
    for (const Layer& l : Layers()) {
        if (l.id == id) return l.name;
    }
    return "";
}

int32_t SortingLayer::GetLayerValueFromID(int32_t id) {
    const auto& layers = Layers();
    const int32_t defaultIndex = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].id == id) return static_cast<int32_t>(i);
    }
    // Position 0 is Default's, as the list starts with it and Add only appends.
    return defaultIndex;
}

std::vector<std::string> SortingLayer::layers() {
    std::vector<std::string> names;
    for (const Layer& l : Layers())
        names.push_back(l.name);
    return names;
}

// Ids given out before no longer count; the next layer added gets 1 again.
void SortingLayer::Reset() { Layers() = {{0, "Default"}}; }

}  // namespace Engine
