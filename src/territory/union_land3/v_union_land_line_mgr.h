#pragma once
/// The current generation's territory renderer, one per name: it draws what the calculator of
/// the same name traced, each of the eight layers in its fixed style, as outlines (replaced by
/// fills when the map zooms out) and filled areas. The scripts set the material path of each
/// outline and fill type, the visibility and the map LOD; the manager loads each material once
/// through the resource manager and gives it back when the path changes or the manager goes.
///
/// A renderer made under a name that no calculator has logs that once and draws nothing until
/// one exists.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/handle.h"
#include "engine/render/material.h"
#include "framework/game_object_mono_mgr.h"
#include "territory/land_drawer.h"
#include "territory/union_land3/generation.h"
#include "territory/union_land3/union_land_line_calculate.h"

namespace Korvane::UnionLand3 {

using Territory::EPlaceType;
using Territory::EUnionLandType;
using Territory::UnionLineTypeEnum;
using VUnionLandLine = Territory::VUnionLandLine<Generation>;
using VUnionLandPlace = Territory::VUnionLandPlace<Generation>;
using VUnionLandMulPlace = Territory::VUnionLandMulPlace<Generation>;
using VUnionLandLodLine = Territory::VUnionLandLodLine<Generation>;
using Triangulator = Territory::Triangulator;

class VUnionLandLineMgr : public GameObjectMonoMgr<VUnionLandLineMgr> {
public:
    using Drawer = Territory::LandDrawer<Generation>;

    VUnionLandLineMgr() : drawer_(*this) {}

    void Update() override;
    /// A manager whose object goes without `DeleteMgr` still gives back its views and materials.
    void OnDestroy() override;

    void SetLineMatPath(UnionLineTypeEnum lineType, const std::string& matPath);
    void SetPlaceMatPath(EPlaceType placeType, const std::string& matPath);
    void SetPlaceHoleMatPath(EPlaceType placeType, const std::string& matPath);
    /// The recorded path, or the empty text with a logged error.
    std::string GetLineMatPath(UnionLineTypeEnum lineType) const;
    std::string GetPlaceMatPath(EPlaceType placeType) const;
    std::string GetPlaceHoleMatPath(EPlaceType placeType) const;
    /// The held material, or none with a logged error.
    std::shared_ptr<Engine::Material> GetLineMaterial(UnionLineTypeEnum lineType) const;
    std::shared_ptr<Engine::Material> GetPlaceMaterial(EPlaceType placeType) const;
    std::shared_ptr<Engine::Material> GetPlaceHoleMaterial(EPlaceType placeType) const;

    void SetVisible(bool visible);
    bool IsVisible() const { return isVisible_; }
    bool IsDrawing() const { return drawer_.IsDrawing; }
    void OnLodChange(int32_t lod) { drawer_.OnLodChange(lod); }
    /// Outlines are always as wide as `m_curWidth`.
    void ChangeLineWidth(float) {}

    /// The next frame copies and redraws everything, new data or not.
    bool ForceRefresh = false;
    Engine::Ref<Engine::SceneObject> LineRoot;   // parent of every outline
    Engine::Ref<Engine::SceneObject> PlaceRoot;  // parent of every area

    const Drawer& GetDrawer() const { return drawer_; }
    UnionLandLineCalculate* Calculator() const { return m_unionLandCalc.Get(); }

protected:
    void Init() override;
    void DeInit() override;

private:
    /// Per outline or fill type: the recorded path and the material it gave.
    template <class Key>
    struct Materials {
        std::map<Key, std::string> paths;
        std::map<Key, std::shared_ptr<Engine::Material>> held;  // a missing asset is held as none
        std::set<Key> referenced;  // the types whose path holds a reference in the resource manager
    };
    template <class Key>
    static void SetPath(Materials<Key>& materials, Key key, const std::string& path);
    template <class Key>
    static void ReleaseAll(Materials<Key>& materials);
    bool FindCalculator();

    Materials<UnionLineTypeEnum> _lineMaterials;
    Materials<EPlaceType> _placeMaterials;
    Materials<EPlaceType> _placeHoleMaterials;
    Drawer drawer_;
    Engine::Ref<UnionLandLineCalculate> m_unionLandCalc;
    Engine::RoutineId routine_ = 0;
    bool isVisible_ = false;
    bool missingLogged_ = false;
};

}  // namespace Korvane::UnionLand3
