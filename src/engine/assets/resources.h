#pragma once
/// Content that the package holds outside every bundle: the files below its "Resources" folder,
/// addressed by their path without extension ("ui/loading" for Resources/ui/loading.png). The
/// type tag comes from the file extension (see `AssetLoaders::RegisterExtension`). A loaded
/// resource is kept while anyone holds it, so loading it again gives the same asset.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Asset;

class Resources {
public:
    /// The resource at `path` with the type tag `type` (any when empty), or none.
    static std::shared_ptr<Asset> Load(const std::string& path, std::string_view type = {});
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    /// The folder the resources come from: the package's "Resources".
    static std::string Root();
};

}  // namespace Engine
