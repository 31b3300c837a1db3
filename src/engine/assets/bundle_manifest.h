#pragma once
/// The dependency manifest of a set of bundles: for each bundle, the bundles it needs. It is an
/// asset of its own (type tag "manifest"), a JSON object:
///
///     {"bundles": {"ui/icons": {"dependencies": ["ui/common"], "crc": 123}, ...}}
#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/assets/asset.h"

namespace Engine {

class AssetBundleManifest : public Asset {
public:
    /// Throws a FormatError naming the member at fault.
    explicit AssetBundleManifest(const Json& document);

    /// Every bundle named, in the manifest's order.
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    /// Direct dependencies first, then theirs, each once; a cycle does not repeat a name.
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
    /// 0 for a bundle the manifest does not hold.
    uint32_t GetAssetBundleCrc(const std::string& bundle) const;

private:
    struct Record {
        std::string name;
        std::vector<std::string> dependencies;
        uint32_t crc = 0;
    };
    const Record* Find(const std::string& bundle) const;
    std::vector<Record> records_;
};

}  // namespace Engine
