#pragma once
/// A renderer and a calculator named "world", with materials that the resource manager holds
/// under "territory/<type>" paths, and short ways to reach the drawn views.
#include <map>
#include <memory>
#include <string>

#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "engine/render/material.h"
#include "framework/kv_log.h"
#include "support/log_record.h"
#include "territory/union_land3/v_union_land_line_mgr.h"
#include "territory_fixture.h"

namespace Korvane::UnionLand3::Testing {

/// A material the resource manager holds under `path`, as if loaded, with no reference taken.
inline std::shared_ptr<Engine::Material> HoldMaterial(const std::string& path, std::shared_ptr<Engine::Shader> shader) {
    auto material = std::make_shared<Engine::Material>(std::move(shader));
    auto record = std::make_shared<AssetInfo<Engine::Material>>(path, std::weak_ptr<AssetBundleInfo>());
    record->asset = material;
    record->state = AssetState::Loaded;
    record->refCount = 0;
    ResMgr::CommitAddAssetCache<Engine::Material>(path, record);
    return material;
}

class RendererFixture : public TerritoryFixture {
protected:
    RendererFixture() {
        KVDebug::KVLog::Init();  // its records reach the engine log
        renderer = VUnionLandLineMgr::CreateMgr("world");
    }
    ~RendererFixture() override {
        VUnionLandLineMgr::DeleteAllMgr();
        ResMgr::ClearAssetCache();
        KVDebug::KVLog::DeInit();
    }

    std::shared_ptr<Engine::Material> Hold(const std::string& path, std::shared_ptr<Engine::Shader> shader = nullptr) {
        return HoldMaterial(path, std::move(shader));
    }
    static uint32_t References(const std::string& path) {
        return ResMgr::GetAssetInfo<Engine::Material>(path)->refCount;
    }

    const VUnionLandLineMgr::Drawer& Drawer() const { return renderer->GetDrawer(); }
    const VUnionLandLodLine* Line(const std::string& key) const {
        const auto it = Drawer().m_unionLandLines.find(key);
        return it == Drawer().m_unionLandLines.end() ? nullptr : it->second.get();
    }
    const VUnionLandMulPlace* Area(const std::string& key) const {
        const auto it = Drawer().m_unionLandPlaces.find(key);
        return it == Drawer().m_unionLandPlaces.end() ? nullptr : it->second.get();
    }
    /// The outline views of one layer.
    size_t LinesOf(int32_t layerIndex) const {
        size_t count = 0;
        for (const auto& [key, view] : Drawer().m_unionLandLines)
            count += key.starts_with(std::to_string(layerIndex) + "_");
        return count;
    }

    Engine::Testing::ErrorLog log;
    VUnionLandLineMgr* renderer = nullptr;
};

}  // namespace Korvane::UnionLand3::Testing
