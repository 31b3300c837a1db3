/*
 * Keeps the manifest's bundles as a flat list of records, built and checked once by the
 * constructor and not changed afterwards. The queries look a bundle up by a linear search over its
 * name, and a name that is not found gives an empty list or 0 instead of an error. Dependencies
 * are plain names, so one may name a bundle that has no record of its own.
 */
#include "engine/assets/bundle_manifest.h"

#include <algorithm>
#include <deque>

#include "core/error.h"

namespace Engine {

AssetBundleManifest::AssetBundleManifest(const Json& document) {
    const Json& bundles = document["bundles"];
    if (!bundles.IsObject()) throw FormatError("manifest: \"bundles\" is not an object");
    for (const auto& [name, value] : bundles.Members()) {
        Record record{name, {}, static_cast<uint32_t>(value["crc"].AsInt())};
        const Json& deps = value["dependencies"];
        // A missing list means no dependencies; a value of another kind is an error.
        if (!deps.IsNull() && !deps.IsArray()) throw FormatError("manifest: dependencies of " + name + " are no list");
        for (const Json& dep : deps.IsArray() ? deps.Items() : Json::ArrayItems{}) {
            if (!dep.IsString()) throw FormatError("manifest: a dependency of " + name + " is no text");
            record.dependencies.push_back(dep.AsString());
        }
        records_.push_back(std::move(record));
    }
}

const AssetBundleManifest::Record* AssetBundleManifest::Find(const std::string& bundle) const {
    auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.name == bundle; });
    // The pointer goes into records_, so it holds only while that vector is unchanged.
    return it == records_.end() ? nullptr : &*it;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const Record& r : records_)
        names.push_back(r.name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const {
    const Record* record = Find(bundle);
    return record ? record->dependencies : std::vector<std::string>{};
}

// Walks breadth first. If a needs b and c, b needs d, and d needs a, the result is b, c, d: the
// bundle itself is skipped, and a name already found is not queued again, which ends cycles.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
    std::vector<std::string> all;
    std::deque<std::string> pending{bundle};
    while (!pending.empty()) {
        const std::string next = std::move(pending.front());
        pending.pop_front();
        for (const std::string& dep : GetDirectDependencies(next)) {
            if (dep == bundle || std::find(all.begin(), all.end(), dep) != all.end()) continue;
            all.push_back(dep);
            pending.push_back(dep);
        }
    }
    return all;
}

uint32_t AssetBundleManifest::GetAssetBundleCrc(const std::string& bundle) const {
    const Record* record = Find(bundle);
    return record ? record->crc : 0;
}

}  // namespace Engine
