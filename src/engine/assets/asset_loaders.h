#pragma once
/// The registry of asset loaders by type tag. A bundle entry or an in-package resource names its
/// type by tag ("text", "texture", "template"...); the loader registered for that tag turns the
/// bytes into an asset. Loaders of other folders register themselves, so this folder knows none
/// of their types.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace Engine {

class Asset;
class AssetBundle;

/// Where a loaded asset comes from, and how it finds the assets it refers to.
struct AssetLoadContext {
    std::string name;               // the entry's or resource's name
    std::string type;               // its type tag
    std::string source;             // the bundle's path, or "Resources" for in-package resources
    AssetBundle* bundle = nullptr;  // none for in-package resources
    /// The asset at `path` (a name in the same bundle, then in any loaded bundle, then a content
    /// path "<bundle>/<name>" of a loaded bundle, then an in-package resource), or none.
    std::shared_ptr<Asset> Find(const std::string& path, std::string_view type = {}) const;
};

using AssetLoader = std::function<std::shared_ptr<Asset>(ByteSpan bytes, const AssetLoadContext& context)>;

class AssetLoaders {
public:
    /// Replaces any loader of the same tag.
    static void Register(const std::string& type, AssetLoader loader);
    /// In-package resources take the tag of their file extension (".png" -> "texture").
    static void RegisterExtension(const std::string& extension, const std::string& type);
    static const AssetLoader* Find(std::string_view type);
    static std::string TypeOfExtension(std::string_view extension);
    /// Runs the loader of `context.type`; logs an error naming the asset and gives none when no
    /// loader knows the tag or the loader fails.
    static std::shared_ptr<Asset> Load(ByteSpan bytes, const AssetLoadContext& context);
};

}  // namespace Engine
