/*
 * Pairs one reference to a shared material with a renderer's own copy, so that colouring one view
 * does not colour others using the same path.
 */
#include "territory/view_material.h"

#include "content/resources/res_mgr.h"
#include "framework/kv_log.h"

namespace Korvane::Territory {

void ViewMaterial::Take(const std::string& path, Engine::MeshRenderer& renderer) {
    Release(&renderer);
    if (path.empty()) return;
    std::shared_ptr<Engine::Material> material;
    try {
        material = ResMgr::Instance()->GetMaterial(path);
    } catch (const std::exception& e) {
        // Content that cannot be read leaves the view without a material, as a missing asset does.
        KVDebug::KVLog::Error("territory view: material {0} could not be loaded: {1}", {path, std::string(e.what())});
        return;
    }
    // The path is stored only after GetMaterial returns, so a throw leaves nothing to give back.
    // It is stored even for a null material, whose reference Release must still return.
    _lineMatPath = path;
    if (!material) return;
    renderer.SetSharedMaterial(std::move(material));
    copy_ = renderer.material();
}

void ViewMaterial::Release(Engine::MeshRenderer* renderer) {
    if (copy_) {
        copy_->MarkDestroyed();
        copy_.reset();
        if (renderer) renderer->SetSharedMaterial(nullptr);
    }
    if (_lineMatPath.empty()) return;
    ResMgr::Instance()->ReleaseMaterial(_lineMatPath, 1);
    _lineMatPath.clear();
}

void ViewMaterial::SetColor(const Engine::Color& color) {
    if (copy_) copy_->SetColor("_Color", color);
}

}  // namespace Korvane::Territory
