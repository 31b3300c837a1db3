/*
 * Registers the debug and test types with the script type registry, under dotted names that start
 * with "Korvane". BindDebugTools is the entry point; it hands one registry to four helpers in
 * turn, each of which covers one group of types. A chain of calls describes one type: its script
 * name first, then its members. The script names are string literals, so renaming a C++ member
 * leaves the name scripts use as it was, and changing a string breaks the scripts that use it.
 */
#include "devtools/bindings.h"

#include <tuple>

#include "boot/main.h"
#include "devtools/debug/battle_game_bullet_test.h"
#include "devtools/debug/battle_game_level_data.h"
#include "devtools/debug/debug_components.h"
#include "devtools/debug/develop_tools.h"
#include "devtools/debug/lua_test.h"
#include "devtools/debug/msg_save_window.h"
#include "devtools/debug/union_line_test.h"
#include "engine/animation/animation_settings.h"
#include "engine/assets/setting_values.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "script/class_builder.h"
#include "script/task_convert.h"

namespace Korvane {

namespace {

void BindTestScene(Engine::Script::Types& types) {
    // LuaTest derives from Main, and the second template argument names that base. The Instance
    // bound here is the static LuaTest declares itself, which hides Main::Instance; LuaTest::Start
    // sets both.
    types.Class<LuaTest, Main>("Korvane.LuaTest")
        .StaticField("Instance", &LuaTest::Instance)
        .Setting("secondInitLua", &LuaTest::secondInitLua)
        .Setting("bundleName", &LuaTest::bundleName)
        .Setting("deviceName", &LuaTest::deviceName)
        .Method("TaskAsync", &LuaTest::TaskAsync)
        .Method("AsyncStart", &LuaTest::AsyncStart)
        .Static("testAsync", &LuaTest::testAsync)
        .Static("DestroyLuaEnv", &LuaTest::DestroyLuaEnv);

    // m_msgInfo is a function that returns a reference to its local static list, so it is called
    // here and the address taken is that of the list itself. The address stays good because the
    // list lives as long as the process. m_record is a plain static and needs no call.
    types.Class<MsgSaveWindow>("Korvane.MsgSaveWindow")
        .StaticField("m_msgInfo", &MsgSaveWindow::m_msgInfo())
        .StaticField("m_record", &MsgSaveWindow::m_record)
        .Static("AddInfo", &MsgSaveWindow::AddInfo)
        .Static("SaveMsg", &MsgSaveWindow::SaveMsg);
    using Info = MsgSaveWindow::MsgInfo;
    // A message built by the constructor has Type 0 and so belongs to the send table unless the
    // script changes it. GuideMsgText writes ShowValue, not Value, so a script that builds an
    // entry without AddInfo has to fill ShowValue too.
    types.Value<Info>("Korvane.MsgSaveWindow.MsgInfo")
        .Constructor<>()
        .Field("Type", &Info::Type)
        .Field("ID", &Info::ID)
        .Field("Name", &Info::Name)
        .Field("Value", &Info::Value)
        .Field("ShowValue", &Info::ShowValue);
}

// Components that hold state of their own: settings are values chosen for the object, while plain
// fields are results or counters the component rewrites as it runs.
void BindDebugComponents(Engine::Script::Types& types) {
    types.Class<DevelopTools, Engine::Component>("Korvane.DevelopTools")
        .Setting("showFps", &DevelopTools::showFps)
        .Setting("_reCalcTime", &DevelopTools::_reCalcTime)
        .Field("_lastFrameCount", &DevelopTools::_lastFrameCount)
        .Field("_fps", &DevelopTools::_fps)
        .Field("_lastCalcTime", &DevelopTools::_lastCalcTime);
    // Copy overwrites both fields at each update while the object has a renderer, so a value
    // written by a script lasts only until the next one.
    types.Class<ShowSortingOrder, Engine::Component>("Korvane.ShowSortingOrder")
        .Field("sortingOrder", &ShowSortingOrder::sortingOrder)
        .Field("sortingLayerName", &ShowSortingOrder::sortingLayerName);
    // No members to bind: the component takes all it needs from its object and the main camera.
    types.Class<test, Engine::Component>("Korvane.test");
    types.Class<testcam, Engine::Component>("Korvane.testcam").Setting("shader", &testcam::shader);
    // Rotate::Start replaces a value set earlier with the transform's own angles. A value written
    // after that is the one the next update turns on from.
    types.Class<Rotate, Engine::Component>("Korvane.Rotate").Setting("angle", &Rotate::angle);
}

void BindTerritoryBench(Engine::Script::Types& types) {
    using Bench = unionlinetest;
    // PosIndex2XY returns a pair in C++, so a lambda unpacks it into two output arguments for the
    // scripts. With MapSize 1300, index 2605 gives y = 2 and x = 5. InitTestData has to run before
    // Init, which otherwise finds no buildings and leaves the whole grid blank.
    types.Class<Bench, Engine::Component>("Korvane.unionlinetest")
        .Setting("MapSize", &Bench::MapSize)
        .Field("_posIndex2BuildingData", &Bench::_posIndex2BuildingData)
        .Field("index2GridInfo", &Bench::index2GridInfo)
        .Field("_waitforCheckPosIndex", &Bench::_waitforCheckPosIndex)
        .Field("_inited", &Bench::_inited)
        .Method("InitTestData", &Bench::InitTestData)
        .Method("Init", &Bench::Init)
        .Method("InitViewGrid", &Bench::InitViewGrid)
        .Method("XY2PosIndex", &Bench::XY2PosIndex)
        .Method("PosIndex2XY", [](const Bench& self, int32_t index, int32_t& x,
                                  int32_t& y) { std::tie(x, y) = self.PosIndex2XY(index); })
        .Method("CreateUnionLand", &Bench::CreateUnionLand);
    // Nested C++ types carry the name of their outer class in the script name as well, joined by a
    // dot.
    types.Enum<Bench::GridType>("Korvane.unionlinetest.GridType");
    types.Value<Bench::GridInfo>("Korvane.unionlinetest.GridInfo")
        .Field("posX", &Bench::GridInfo::posX)
        .Field("posY", &Bench::GridInfo::posY)
        .Field("orgPosX", &Bench::GridInfo::orgPosX)
        .Field("orgPosY", &Bench::GridInfo::orgPosY)
        .Field("type", &Bench::GridInfo::type)
        .Field("unionId", &Bench::GridInfo::unionId)
        .Field("rectId", &Bench::GridInfo::rectId)
        .Field("createTime", &Bench::GridInfo::createTime);
    // InitTestData numbers the buildings from 0 to 49 within each alliance, so id names a building
    // only together with unionId.
    types.Value<Bench::BuildingData>("Korvane.unionlinetest.BuildingData")
        .Field("id", &Bench::BuildingData::id)
        .Field("posX", &Bench::BuildingData::posX)
        .Field("posY", &Bench::BuildingData::posY)
        .Field("sizeX", &Bench::BuildingData::sizeX)
        .Field("sizeY", &Bench::BuildingData::sizeY)
        .Field("unionId", &Bench::BuildingData::unionId)
        .Field("createTime", &Bench::BuildingData::createTime);
}

void BindBattleBench(Engine::Script::Types& types) {
    using Game::BattleGame::BattleGameBulletTest;
    // This class sits in the nested namespace Game::BattleGame, and its script name repeats that
    // path; the other types of this group are directly under Korvane.
    types.Class<BattleGameBulletTest, Engine::Component>("Korvane.Game.BattleGame.BattleGameBulletTest")
        .Setting("src", &BattleGameBulletTest::src)
        .Setting("delayTime", &BattleGameBulletTest::delayTime)
        .Setting("speed", &BattleGameBulletTest::speed)
        .Setting("xSpeed", &BattleGameBulletTest::xSpeed)
        .Setting("ySpeed", &BattleGameBulletTest::ySpeed)
        .Field("target", &BattleGameBulletTest::target)
        .Field("begin", &BattleGameBulletTest::begin)
        .Field("targetPos", &BattleGameBulletTest::targetPos)
        .Field("beginPos", &BattleGameBulletTest::beginPos)
        .Field("poolList", &BattleGameBulletTest::poolList)
        .Field("time", &BattleGameBulletTest::time)
        .Method("Create", &BattleGameBulletTest::Create)
        .Method("GetOne", &BattleGameBulletTest::GetOne);

    types.Class<BattleGameLevelData, Engine::Component>("Korvane.BattleGameLevelData");
    types.Class<BattleGameLevelHeroData, Engine::Component>("Korvane.BattleGameLevelHeroData")
        .Setting("HeroIndex", &BattleGameLevelHeroData::HeroIndex);
    types.Class<BattleGameLevelMonsterData, Engine::Component>("Korvane.BattleGameLevelMonsterData")
        .Setting("soldierCfgID", &BattleGameLevelMonsterData::soldierCfgID);
    types.Class<BattleGameTeamData, Engine::Component>("Korvane.BattleGameTeamData")
        .Setting("SoldierList", &BattleGameTeamData::SoldierList)
        .Setting("_showNum", &BattleGameTeamData::_showNum);
    using Soldier = BattleGamePlayerSoldierData;
    // The alias only shortens the member pointers; scripts see the full class name.
    types.Class<Soldier, Engine::Component>("Korvane.BattleGamePlayerSoldierData")
        .Setting("Index", &Soldier::Index)
        .Setting("posList", &Soldier::posList)
        .Setting("rotList", &Soldier::rotList)
        .Method("GetPos", &Soldier::GetPos)
        .Method("GetRot", &Soldier::GetRot)
        .Method("SetInfo", &Soldier::SetInfo);
}

}  // namespace

// A new helper has no effect until it is called here, since the helpers are local to this source
// file.
void BindDebugTools(Engine::Script::Types& types) {
    BindTestScene(types);
    BindDebugComponents(types);
    BindTerritoryBench(types);
    BindBattleBench(types);
}

}  // namespace Korvane
