/*
 * Keeps one process-wide list of features in the order added. Find returns the first match by
 * name; All exposes the live list, so adding or removing during a walk over it invalidates the
 * iterators.
 */
#include "engine/render/render_feature.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<std::shared_ptr<RenderFeature>>& Features() {
    static std::vector<std::shared_ptr<RenderFeature>> features;
    return features;
}

}  // namespace

// Null is dropped here because Find dereferences the entries unchecked.
void RenderFeature::Add(std::shared_ptr<RenderFeature> feature) {
    if (feature) Features().push_back(std::move(feature));
}

void RenderFeature::Remove(const std::shared_ptr<RenderFeature>& feature) { std::erase(Features(), feature); }

const std::vector<std::shared_ptr<RenderFeature>>& RenderFeature::All() { return Features(); }

std::shared_ptr<RenderFeature> RenderFeature::Find(const std::string& name) {
    const auto& all = Features();
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto& f) { return f->name == name; });
    return it == all.end() ? nullptr : *it;
}

}  // namespace Engine
