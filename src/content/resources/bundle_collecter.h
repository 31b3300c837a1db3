#pragma once
/// Bundle statistics on a persistent scene object. The resource manager makes it once and
/// empties it on every dispose; nothing fills it yet.
#include <map>
#include <string>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"

namespace Korvane {

class BundleCollecter : public Engine::Component {
public:
    struct BundleLoadInfo {
        BundleLoadInfo() = default;
        BundleLoadInfo(std::string path, float loadTime) : Path(std::move(path)), LoadTime(loadTime) {}
        std::string Path;
        float LoadTime = 0;  // seconds
    };

    /// The live collector, or none.
    static BundleCollecter* Instance();
    static void CreateMgr();
    void Init(Engine::SceneObject* root);
    void DeInit();
    void SetRefInfo(const std::string&, int32_t, bool) {}

    std::map<std::string, int32_t> _assetBundleRefInfo;
    std::map<std::string, bool> _assetBundleReleaseInfo;
    std::vector<std::string> _assetBundlePathlist;
    std::vector<BundleLoadInfo> loadAssetBundleInfo;
    Engine::Ref<Engine::SceneObject> _root;

private:
    static Engine::Ref<BundleCollecter>& Slot();
};

}  // namespace Korvane
