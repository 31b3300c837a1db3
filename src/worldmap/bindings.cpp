/*
 * Registers the world map's classes, values and enum with the script type registry, under the
 * names that scripts use. Helpers in the unnamed namespace each cover one group, and BindWorldMap
 * runs them before passing the same registry to the navigation, curve, helper, city and troop
 * binders. Managers are exposed through an Instance getter, plain data through fields, and a few
 * calls through lambdas that adapt their arguments or results. The registered text is independent
 * of the C++ name, so renaming a member here leaves scripts working, while changing the text does
 * not.
 */
#include "worldmap/bindings.h"

#include "content/pools/obj_wrapper.h"
#include "script/class_builder.h"
#include "worldmap/curves/bindings.h"
#include "worldmap/decorate_mgr.h"
#include "worldmap/decorate_pool.h"
#include "worldmap/ground_mgr.h"
#include "worldmap/helpers/bindings.h"
#include "worldmap/map_block_data.h"
#include "worldmap/map_coord_helper.h"
#include "worldmap/map_lod_mgr.h"
#include "worldmap/map_mgr.h"
#include "worldmap/navigation/bindings.h"
#include "worldmap/troops/bindings.h"
#include "worldmap/view_blocks.h"

namespace Korvane {

namespace {

using C = MapCoordHelper;

void BindCoordinates(Engine::Script::Types& types) {
    // Equality is registered explicitly through `__eq` and uses the C++ operator, so two separate
    // coordinates with equal contents compare as equal in scripts. The constructor is a lambda
    // that fixes the argument order as x, y, serverID, although serverID is the first field
    // listed.
    types.Value<MapLogicCoord>("Korvane.MapLogicCoord")
        .Constructor([](int32_t x, int32_t y, int32_t serverID) { return MapLogicCoord(x, y, serverID); })
        .Field("serverID", &MapLogicCoord::serverID)
        .Field("x", &MapLogicCoord::x)
        .Field("y", &MapLogicCoord::y)
        .Meta("__eq", [](const MapLogicCoord& a, const MapLogicCoord& b) { return a == b; });
    using BlockRel = void (*)(int32_t, int32_t, int32_t, int32_t&, int32_t&);
    using BlockXYRel = void (*)(int32_t, int32_t, int32_t, int32_t, int32_t&, int32_t&);
    using Rel2Abs = int32_t (*)(int32_t, int32_t);
    using XYRel2Abs = int32_t (*)(int32_t, int32_t, int32_t);
    // RelPosXY2AbsPosXY and RelPosIndex2AbsPosIndex are each registered twice under one name, with
    // casts that pick the overload, because the bare address of an overloaded function is
    // ambiguous. The forms differ in their inputs: four or three integers for the first, three or
    // two for the second. Giving another function listed here an overload would need the same
    // cast. The constants go through getters, while serverID is bound by its address and so refers
    // to the live variable.
    types.Class<C>("Korvane.MapCoordHelper")
        .StaticProperty("MapSize", [] { return C::MapSize; })
        .StaticProperty("BlockGridNum", [] { return C::BlockGridNum; })
        .StaticProperty("BlockNum", [] { return C::BlockNum; })
        .StaticProperty("CellSize", [] { return C::CellSize; })
        .StaticProperty("OrginPos", [] { return C::OrginPos; })
        .StaticProperty("CameraDir", [] { return C::CameraDir; })
        .StaticField("serverID", &C::serverID)
        .Static("PosXY2Index", &C::PosXY2Index)
        .Static("Index2PosXY", &C::Index2PosXY)
        .Static("PosXY2BlockIndex", &C::PosXY2BlockIndex)
        .Static("PosIndex2BlockIndex", &C::PosIndex2BlockIndex)
        .Static("PosXY2BlockXY", &C::PosXY2BlockXY)
        .Static("AbsPosXY2RelPosXY", &C::AbsPosXY2RelPosXY)
        .Static("AbsPosIndex2RelPosIndex", &C::AbsPosIndex2RelPosIndex)
        .Static("AbsPosIndex2RelPosXY", &C::AbsPosIndex2RelPosXY)
        .Static("RelPosXY2AbsPosXY", static_cast<BlockXYRel>(&C::RelPosXY2AbsPosXY))
        .Static("RelPosXY2AbsPosXY", static_cast<BlockRel>(&C::RelPosXY2AbsPosXY))
        .Static("RelPosIndex2AbsPosIndex", static_cast<XYRel2Abs>(&C::RelPosIndex2AbsPosIndex))
        .Static("RelPosIndex2AbsPosIndex", static_cast<Rel2Abs>(&C::RelPosIndex2AbsPosIndex))
        .Static("WorldPos2LogicPos", &C::WorldPos2LogicPos)
        .Static("LogicCoord2WorldPos", &C::LogicCoord2WorldPos)
        .Static("GetOffsetByLayer", &C::GetOffsetByLayer);
}

void BindStaticData(Engine::Script::Types& types) {
    types.Value<MMapDecorate>("Korvane.MMapDecorate")
        .Field("cfgID", &MMapDecorate::cfgID)
        .Field("sizeX", &MMapDecorate::sizeX)
        .Field("sizeY", &MMapDecorate::sizeY)
        .Field("path", &MMapDecorate::path)
        .Field("type", &MMapDecorate::type)
        .Field("isObstacle", &MMapDecorate::isObstacle)
        .Field("name", &MMapDecorate::name);
    types.Value<VGridInfo>("Korvane.VGridInfo")
        .Field("posIndex", &VGridInfo::posIndex)
        .Field("orgPosIndex", &VGridInfo::orgPosIndex);
    // The two integers are the constructor's parameter types, spelled out because a constructor
    // has no address to pass. The block's coordinates appear to scripts with a leading underscore,
    // but are read through BlockX and BlockY.
    types.Class<MMapBlock>("Korvane.MMapBlock")
        .Constructor<int32_t, int32_t>()
        .Method("Init", &MMapBlock::Init)
        .Method("GetAllDecorate", &MMapBlock::GetAllDecorate)
        .Method("AddDecorate", &MMapBlock::AddDecorate)
        .Method("RelativePosIndex2DecorateCfgID", &MMapBlock::RelativePosIndex2DecorateCfgID)
        .Method("SetObstacle", &MMapBlock::SetObstacle)
        .Method("IsObstacle", &MMapBlock::IsObstacle)
        .Method("GetObstacleInfos", &MMapBlock::GetObstacleInfos)
        .Property("_blockX", &MMapBlock::BlockX)
        .Property("_blockY", &MMapBlock::BlockY);
    // Instance is a lambda, so the singleton is fetched when a script reads the property and not
    // while the types are being registered. The other managers bound here follow the same pattern.
    types.Class<MMapBlockMgr>("Korvane.MMapBlockMgr")
        .StaticProperty("Instance", [] { return MMapBlockMgr::Instance(); })
        .Method("Init", &MMapBlockMgr::Init)
        .Method("DeInit", &MMapBlockMgr::DeInit)
        .Method("GetBlock", &MMapBlockMgr::GetBlock)
        .Method("GetDecorateByCfgID",
                [](const MMapBlockMgr& m, int32_t cfgID) -> std::optional<MMapDecorate> {
                    // The manager returns a pointer that is null for an unknown id. Wrapping it
                    // gives the script either no value or a copy of its own, so a script that
                    // edits the result does not alter the manager's entry, and no pointer into the
                    // manager's data leaves this call.
                    const MMapDecorate* found = m.GetDecorateByCfgID(cfgID);
                    return found ? std::optional<MMapDecorate>(*found) : std::nullopt;
                })
        .Method("GetGridInfoByPosIndex", &MMapBlockMgr::GetGridInfoByPosIndex)
        .Method("ParseServerBlockData", &MMapBlockMgr::ParseServerBlockData);
}

void BindLevels(Engine::Script::Types& types) {
    // Listeners are registered and unregistered through separate calls, so a script that adds one
    // has to remove it itself when it no longer wants level changes.
    types.Class<MapLodMgr>("Korvane.MapLodMgr")
        .StaticProperty("Instance", [] { return MapLodMgr::Instance(); })
        .Method("Init", &MapLodMgr::Init)
        .Method("DeInit", &MapLodMgr::DeInit)
        .Method("OnCameraSizeChange", &MapLodMgr::OnCameraSizeChange)
        .Method("GetCurLod", &MapLodMgr::GetCurLod)
        .Method("RegisterLodChangeListener", &MapLodMgr::RegisterLodChangeListener)
        .Method("UnregisterLodChangeListener", &MapLodMgr::UnregisterLodChangeListener);
    types.Class<GroundMgr>("Korvane.GroundMgr")
        .StaticProperty("Instance", [] { return GroundMgr::Instance(); })
        .Method("Init", &GroundMgr::Init)
        .Method("DeInit", &GroundMgr::DeInit)
        .Method("GetCurGroundWrapper", &GroundMgr::GetCurGroundWrapper);
}

void BindStreaming(Engine::Script::Types& types) {
    using D = DecorateMgr;
    // The nested enum is registered under its full dotted name, apart from the class, since
    // binding DecorateMgr does not by itself make TaskType known.
    types.Enum<D::TaskType>("Korvane.DecorateMgr.TaskType");
    // TaskProcessTimeOneFrame is given a getter alone, so this binding offers no way to set it.
    // The counts and `_curLod` are likewise bound as properties, which scripts read without call
    // brackets.
    types.Class<D>("Korvane.DecorateMgr")
        .StaticProperty("Instance", [] { return D::Instance(); })
        .StaticProperty("TaskProcessTimeOneFrame", [] { return D::TaskProcessTimeOneFrame; })
        .Method("Init", &D::Init)
        .Method("DeInit", &D::DeInit)
        .Method("Update", &D::Update)
        .Method("CameraViewChange", &D::CameraViewChange)
        .Method("ShowMapDecorate", &D::ShowMapDecorate)
        .Method("HideMapDecorate", &D::HideMapDecorate)
        .Method("AddCreateTask", &D::AddCreateTask)
        .Method("AddDeleteTask", &D::AddDeleteTask)
        .Method("AddShowTask", &D::AddShowTask)
        .Method("AddHideTask", &D::AddHideTask)
        .Method("GetDecorate", &D::GetDecorate)
        .Property("PendingTaskCount", &D::PendingTaskCount)
        .Property("DecorationCount", &D::DecorationCount)
        .Property("LoadingCount", &D::LoadingCount)
        .Property("_curLod", &D::CurLod);
    // Unlike MMapBlock, this class is registered without a constructor, and it has no Instance
    // either, so this binding gives scripts no means of making one.
    types.Class<VMapBlock>("Korvane.VMapBlock")
        .Method("OnEnable", &VMapBlock::OnEnable)
        .Method("OnRecycle", &VMapBlock::OnRecycle)
        .Method("ShowDecorate", &VMapBlock::ShowDecorate)
        .Method("HideDecorate", &VMapBlock::HideDecorate)
        .Property("_coord", &VMapBlock::Coord);
    types.Class<VMapBlockMgr>("Korvane.VMapBlockMgr")
        .StaticProperty("Instance", [] { return VMapBlockMgr::Instance(); })
        .Method("Init", &VMapBlockMgr::Init)
        .Method("DeInit", &VMapBlockMgr::DeInit)
        .Method("CameraViewChange", &VMapBlockMgr::CameraViewChange)
        .Method("ShowMapDecorate", &VMapBlockMgr::ShowMapDecorate)
        .Method("HideMapDecorate", &VMapBlockMgr::HideMapDecorate)
        .Method("IsActive", &VMapBlockMgr::IsActive)
        .Property("ActiveBlockCount", &VMapBlockMgr::ActiveBlockCount);
    types.Class<VMapDecoratePool>("Korvane.VMapDecoratePool")
        .StaticProperty("Instance", [] { return VMapDecoratePool::Instance(); })
        .Method("Init", &VMapDecoratePool::Init)
        .Method("DeInit", &VMapDecoratePool::DeInit)
        .Method("Create", &VMapDecoratePool::Create)
        .Method("Release", &VMapDecoratePool::Release);
}

void BindMapMgr(Engine::Script::Types& types) {
    // Init, Update and DeInit are bound along with the queries, so scripts can drive the manager's
    // life cycle as well as ask it questions.
    types.Class<MapMgr>("Korvane.MapMgr")
        .StaticProperty("Instance", [] { return MapMgr::Instance(); })
        .Method("Init", &MapMgr::Init)
        .Method("Update", &MapMgr::Update)
        .Method("DeInit", &MapMgr::DeInit)
        .Method("GetMapCamera", &MapMgr::GetMapCamera)
        .Method("SetServerID", &MapMgr::SetServerID)
        .Method("ScreenPosXY2WorldPosXYZ", &MapMgr::ScreenPosXY2WorldPosXYZ)
        .Method("ShowMapDecorate", &MapMgr::ShowMapDecorate)
        .Method("HideMapDecorate", &MapMgr::HideMapDecorate)
        .Method("GetDecorationInfo", &MapMgr::GetDecorationInfo);
}

}  // namespace

// This is the one function here that other code can call, as the helpers above have internal
// linkage. A new helper must be added to this list, or its types stay unknown to scripts even
// though the code compiles.
void BindWorldMap(Engine::Script::Types& types) {
    BindCoordinates(types);
    BindStaticData(types);
    BindLevels(types);
    BindStreaming(types);
    BindMapMgr(types);
    BindWorldMapNavigation(types);
    BindWorldMapCurves(types);
    BindWorldMapHelpers(types);
    BindCity(types);
    BindTroops(types);
}

}  // namespace Korvane
