/*
 * Draws the territory lines and areas of the calculator that shares this manager's name, and owns
 * the materials they use. Each frame, Update copies new line data into the drawer and starts a
 * drawing routine, or redraws the earlier copy when only colours changed. While a routine is
 * drawing, nothing new is taken, so changes wait in the calculator's flags. Materials sit in three
 * separate tables, and each successful load is paired with one release when its path changes or
 * the manager goes.
 */
#include "territory/union_land3/v_union_land_line_mgr.h"

#include "content/resources/res_mgr.h"
#include "core/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/kv_log.h"
#include "territory/material_paths.h"

namespace Korvane::UnionLand3 {

using Territory::kNoLinePath;
using Territory::kNoPlacePath;
using Territory::PathOf;

namespace {

Engine::SceneObject* MakeRoot(const char* name, Engine::SceneObject* parent) {
    Engine::SceneObject* root = Engine::SceneObject::Create(name, parent->GetScene());
    root->GetTransform()->SetParent(parent->GetTransform(), false);
    return root;
}

template <class Key>
std::shared_ptr<Engine::Material> HeldOf(const std::map<Key, std::shared_ptr<Engine::Material>>& held, Key key,
                                         const char* missing) {
    const auto it = held.find(key);
    // An unset type and one whose load gave nothing end the same way, with a logged error and no
    // material.
    if (it != held.end() && it->second) return it->second;
    KVDebug::KVLog::Error(missing, {Engine::EnumName(key)});
    return nullptr;
}

}  // namespace

void VUnionLandLineMgr::Init() {
    // Existing roots are kept, so a repeated Init does not leave a second pair in the scene.
    if (!LineRoot) LineRoot = MakeRoot("UnionLandLineRoot", objRoot.Get());
    if (!PlaceRoot) PlaceRoot = MakeRoot("UnionLandRectRoot", objRoot.Get());
    LineRoot->SetActive(isVisible_);
    PlaceRoot->SetActive(isVisible_);
    // This may find nothing if the calculator is made later; FindCalculator looks again on each
    // visible frame that is not drawing.
    m_unionLandCalc = UnionLandLineCalculate::GetMgr(mgrName);
    drawer_.ReleaseAll();
}

void VUnionLandLineMgr::DeInit() {
    isVisible_ = false;
    // The routine is stopped before the views and materials it draws with are released, and the
    // roots that parent those views go last.
    if (routine_) StopRoutine(routine_);
    routine_ = 0;
    drawer_.ReleaseAll();
    ReleaseAll(_lineMaterials);
    ReleaseAll(_placeMaterials);
    ReleaseAll(_placeHoleMaterials);
    if (LineRoot) Engine::Destroy(LineRoot.Get());
    if (PlaceRoot) Engine::Destroy(PlaceRoot.Get());
    LineRoot = nullptr;
    PlaceRoot = nullptr;
}

void VUnionLandLineMgr::OnDestroy() {
    drawer_.ReleaseAll();
    // Running this after DeInit is harmless for the materials: ReleaseAll emptied the tables, so
    // no reference is given back twice.
    ReleaseAll(_lineMaterials);
    ReleaseAll(_placeMaterials);
    ReleaseAll(_placeHoleMaterials);
}

bool VUnionLandLineMgr::FindCalculator() {
    if (m_unionLandCalc) return true;
    m_unionLandCalc = UnionLandLineCalculate::GetMgr(mgrName);
    if (m_unionLandCalc) return true;
    // Update comes here every frame, so the flag keeps a missing calculator from filling the log.
    if (!missingLogged_) {
        KVDebug::KVLog::Error("VUnionLandLineMgr {0}: no territory calculator of that name, nothing is drawn",
                              {mgrName});
        missingLogged_ = true;
    }
    return false;
}

void VUnionLandLineMgr::Update() {
    // Visibility is tested first, so a hidden manager neither searches for a calculator nor logs
    // its absence.
    if (!isVisible_ || drawer_.IsDrawing || !FindCalculator()) return;
    UnionLandLineCalculate& calc = *m_unionLandCalc;
    bool redraw = false;
    if (calc.HasNewLineData() || ForceRefresh) {
        ForceRefresh = false;
        drawer_.GetDrawData(calc);
        redraw = true;
    }
    if (calc.hasColorUpdate) {
        // The flag is cleared before drawing starts, so a colour set while the routine runs raises
        // it again and gets its own redraw.
        calc.hasColorUpdate = false;
        redraw = true;
    }
    if (!redraw) return;
    routine_ = StartRoutine(drawer_.DrawOneLine(m_unionLandCalc));
    // If drawing is already over when StartRoutine returns, the id is dropped, so DeInit does not
    // stop a finished routine.
    if (!drawer_.IsDrawing) routine_ = 0;
}

void VUnionLandLineMgr::SetVisible(bool visible) {
    if (visible == isVisible_) return;
    isVisible_ = visible;
    if (LineRoot) LineRoot->SetActive(visible);
    if (PlaceRoot) PlaceRoot->SetActive(visible);
}

// ---- Materials ----------------------------------------------------------------------------

template <class Key>
void VUnionLandLineMgr::SetPath(Materials<Key>& materials, Key key, const std::string& path) {
    const auto recorded = materials.paths.find(key);
    if (recorded != materials.paths.end()) {
        // Setting the same path again does nothing, so a failed load is not retried that way.
        if (recorded->second == path) return;
        // One reference is held per recorded path, so the old one goes with its path.
        if (materials.referenced.erase(key)) ResMgr::Instance()->ReleaseMaterial(recorded->second, 1);
        materials.held.erase(key);
    }
    // The path is recorded before the load, so the getters report it even if loading throws. In
    // that case the type is not in `referenced`, and a later change from path A to B releases
    // nothing for A.
    materials.paths[key] = path;
    try {
        materials.held[key] = ResMgr::Instance()->GetMaterial(path);
        materials.referenced.insert(key);
    } catch (const std::exception& e) {
        // Content that cannot be read leaves the type without a material, as a missing asset does.
        KVDebug::KVLog::Error("VUnionLandLineMgr: material {0} could not be loaded: {1}",
                              {path, std::string(e.what())});
        materials.held[key] = nullptr;
    }
}

template <class Key>
void VUnionLandLineMgr::ReleaseAll(Materials<Key>& materials) {
    for (const auto& [key, path] : materials.paths) {
        // Only types whose load returned are given back; a path recorded by a failed load holds no
        // reference.
        if (materials.referenced.contains(key)) ResMgr::Instance()->ReleaseMaterial(path, 1);
    }
    materials.paths.clear();
    materials.held.clear();
    materials.referenced.clear();
}

void VUnionLandLineMgr::SetLineMatPath(UnionLineTypeEnum lineType, const std::string& matPath) {
    SetPath(_lineMaterials, lineType, matPath);
}
void VUnionLandLineMgr::SetPlaceMatPath(EPlaceType placeType, const std::string& matPath) {
    SetPath(_placeMaterials, placeType, matPath);
}
void VUnionLandLineMgr::SetPlaceHoleMatPath(EPlaceType placeType, const std::string& matPath) {
    SetPath(_placeHoleMaterials, placeType, matPath);
}

std::string VUnionLandLineMgr::GetLineMatPath(UnionLineTypeEnum lineType) const {
    return PathOf(_lineMaterials.paths, lineType, kNoLinePath);
}
std::string VUnionLandLineMgr::GetPlaceMatPath(EPlaceType placeType) const {
    return PathOf(_placeMaterials.paths, placeType, kNoPlacePath);
}
std::string VUnionLandLineMgr::GetPlaceHoleMatPath(EPlaceType placeType) const {
    return PathOf(_placeHoleMaterials.paths, placeType, kNoPlacePath);
}

std::shared_ptr<Engine::Material> VUnionLandLineMgr::GetLineMaterial(UnionLineTypeEnum lineType) const {
    return HeldOf(_lineMaterials.held, lineType, "找不到lineType=={0}的领土线材质球");
}
std::shared_ptr<Engine::Material> VUnionLandLineMgr::GetPlaceMaterial(EPlaceType placeType) const {
    return HeldOf(_placeMaterials.held, placeType, "找不到placeType=={0}的领土面材质球");
}
std::shared_ptr<Engine::Material> VUnionLandLineMgr::GetPlaceHoleMaterial(EPlaceType placeType) const {
    return HeldOf(_placeHoleMaterials.held, placeType, "找不到placeType=={0}的领土hole面材质球");
}

}  // namespace Korvane::UnionLand3
