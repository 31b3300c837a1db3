#pragma once
/// The second generation's territory renderer, one for the whole client: it draws what the second
/// generation's calculator traced, in the current generation's styles and passes. It only records
/// the material path of each outline and fill type; every view takes its own material reference
/// and copy when it is built and gives them back when it is recycled, so the manager holds no
/// material. Its views stay under class-wide roots that outlive it.
#include <map>
#include <string>

#include "framework/abase_mono_mgr.h"
#include "territory/land_drawer.h"
#include "territory/union_land2/generation.h"
#include "territory/union_land2/union_land_line_calculate.h"

namespace Korvane::UnionLand2 {

using Territory::EPlaceType;
using Territory::EUnionLandType;
using Territory::UnionLineTypeEnum;
using VUnionLandLine = Territory::VUnionLandLine<Generation>;
using VUnionLandPlace = Territory::VUnionLandPlace<Generation>;
using VUnionLandMulPlace = Territory::VUnionLandMulPlace<Generation>;
using VUnionLandLodLine = Territory::VUnionLandLodLine<Generation>;
using Triangulator = Territory::Triangulator;

class VUnionLandLineMgr : public ABaseMonoMgr<VUnionLandLineMgr> {
public:
    using Drawer = Territory::LandDrawer<Generation>;

    VUnionLandLineMgr() : drawer_(*this) {}

    void Init() override;
    void DeInit() override;
    void Update() override;
    /// A manager whose object goes without `DeleteMgr` still gives back its views.
    void OnDestroy() override { drawer_.ReleaseAll(); }

    void SetLineMatPath(UnionLineTypeEnum lineType, const std::string& matPath) { m_lineMatPath[lineType] = matPath; }
    void SetPlaceMatPath(EPlaceType placeType, const std::string& matPath) { m_placeMatPath[placeType] = matPath; }
    void SetPlaceHoleMatPath(EPlaceType placeType, const std::string& matPath) {
        m_placeHoleMatPath[placeType] = matPath;
    }
    /// The recorded path, or the empty text with a logged error.
    std::string GetLineMatPath(UnionLineTypeEnum lineType) const;
    std::string GetPlaceMatPath(EPlaceType placeType) const;
    std::string GetPlaceHoleMatPath(EPlaceType placeType) const;

    void SetVisible(bool visible);
    bool IsVisible() const { return isVisible_; }
    bool IsDrawing() const { return drawer_.IsDrawing; }
    void OnLodChange(int32_t lod) { drawer_.OnLodChange(lod); }
    /// Outlines are always as wide as `m_curWidth`.
    void ChangeLineWidth(float) {}

    const Drawer& GetDrawer() const { return drawer_; }

private:
    std::map<UnionLineTypeEnum, std::string> m_lineMatPath;
    std::map<EPlaceType, std::string> m_placeMatPath;
    std::map<EPlaceType, std::string> m_placeHoleMatPath;
    Drawer drawer_;
    Engine::RoutineId routine_ = 0;
    bool isVisible_ = false;
};

}  // namespace Korvane::UnionLand2
