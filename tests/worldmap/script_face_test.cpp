/*
 * Drives the map managers from Lua and compares what the scripts report with expected strings. The
 * first fixture opens the sample map with the environment LuaModule holds: a Lua download stub
 * supplies bundles, a script call updates the map each frame, and the test waits until movement,
 * tasks and loads are finished. The second creates a plain environment over a small catalogue and
 * calls single managers with no frames run. In both, Run hands back one string, so scripts join
 * their values, and asserts inside the Lua code check the rest. Content must be packed before a
 * script initialises the managers that read it.
 */
#include "framework/lua_module.h"
#include "map_fixture.h"
#include "script/env.h"

namespace Korvane::Testing {
namespace {

/// The sample map opened by a script as the game opens it: the grounds come on demand through
/// the scripts' download request, and the script pumps the map each frame.
class SampleMapScripts : public MapContent {
protected:
    // The order matters: the sample is written and packed first, then the environment is fetched,
    // because Run needs env. The map pump is off since FramesUntil calls MapMgr's Update from Lua,
    // and the map should not be updated from two places. serverBundles is a Lua global that the
    // download stub reads later, when a bundle is requested.
    SampleMapScripts() {
        PutSample();
        Pack(false);
        AssetBundleInfo::luaLoadDynamicRes() = true;
        pump->pumpMap = false;
        env = LuaModule::Instance()->_luaEnv;
        Run("serverBundles = '" + (folder.Path() / "out/server" / KResourceModule::BundlesPathRelative()).string() +
            "'");
        // The stub copies synchronously and sets the state to Downloaded as its last step, after
        // the file is closed, so nobody who sees that state finds a half-written bundle. Each
        // requested name is added to fetched in order, which the test later compares as a whole.
        Run(R"lua(
            fetched = {}
            -- Stands in for the game's downloader: copies the bundle from the content server's tree.
            DynamicRes = {PushDownLoadRequest = function(name, record)
                fetched[#fetched + 1] = name
                local from = assert(io.open(serverBundles .. name, "rb"))
                local bytes = from:read("a")
                from:close()
                os.execute("mkdir -p '" .. record.devicePath:match("(.*)/") .. "'")
                local to = assert(io.open(record.devicePath, "wb"))
                to:write(bytes)
                to:close()
                record.state = Korvane.BundleState.Downloaded
            end}
        )lua");
    }
    // The map is closed while the Lua module still exists, and only then is the module shut down.
    // Doing it here also covers a test that an ASSERT ends early.
    ~SampleMapScripts() override {
        MapMgr::Instance()->DeInit();
        LuaModule::Shutdown();
    }
    // Only the first result comes back, and a script that returns nothing gives an empty string.
    // Scripts with several values must therefore concatenate them.
    std::string Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }
    /// Frames with the script's own per-frame call, until `done` holds.
    bool FramesUntil(const std::string& done, int limit = 3000) {
        // The condition is tested before each frame, so with limit 0 it is never evaluated, and
        // the state after the last frame is not looked at. It must evaluate to the boolean true: a
        // global that is still nil reads as "nil" and keeps the loop going. The short sleep gives
        // work on other threads real time; 3000 rounds sleep for at least 0.6 seconds.
        for (int i = 0; i < limit; ++i) {
            if (Run("return tostring(" + done + ")") == "true") return true;
            player.Frame();
            Run("Korvane.MapMgr.Instance:Update()");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    std::shared_ptr<Engine::Script::LuaEnv> env;
};

// After the pan, the nested loops visit each active block and turn its relative indices back into
// cells: an index is x + y * 10000, so % 10000 gives x and // 10000 gives y. GetDecorationInfo is
// asked about the far corner of the footprint, x + sizeX - 1, and must still answer with the
// origin. Comparing seen with DecorationCount shows that no decoration is left over from blocks
// the view has since left.
TEST_F(SampleMapScripts, AScriptOpensTheMapPansAndSeesTheDecorationsOfWhereItLooks) {
    // camera, lookAt, start and arrived are globals on purpose: each Run is a chunk of its own,
    // and a local would be gone in the next one. start is taken before the pan, so later positions
    // can be measured against it.
    Run(R"(
        local map = Korvane.MapMgr.Instance
        map:SetServerID(3)
        map:Init()
        camera = map:GetMapCamera()
        assert(camera.orthographicSize == 3 and Korvane.MapLodMgr.Instance:GetCurLod() == 0)
        -- Where the view is centred, and which decoration covers the cell there.
        function lookAt()
            local x, y, z = map:ScreenPosXY2WorldPosXYZ(200, 150)
            return Korvane.MapCoordHelper.WorldPos2LogicPos(Engine.Vector3(x, y, z))
        end
        start = lookAt()
    )");
    // A pan: the script moves the view 10 units east and 40 south, into a wood, over a second.
    Run("Korvane.CameraMoveMgr.MoveCameraToTarget(start.x + 10.5, 0, start.y - 39.5, 3, 1, 0, "
        "function() arrived = true end)");
    // Arrival alone is not enough, because the view may stop while tasks are queued or assets are
    // loading. The checks below need both counters at zero.
    ASSERT_TRUE(
        FramesUntil("arrived and Korvane.DecorateMgr.Instance.PendingTaskCount == 0 and "
                    "Korvane.DecorateMgr.Instance.LoadingCount == 0"));
    // The target lies half a unit inside its cell, so small float errors cannot tip the result
    // into a neighbour: start.y - 39.5 is the middle of the cell at start.y - 40. The 3 is the
    // server id set before Init.
    EXPECT_EQ(Run(R"(
        local now = lookAt()
        return (now.x - start.x) .. " " .. (now.y - start.y) .. " " .. now.serverID
    )"),
              "10 -40 3");
    // The match is exact, so a bundle requested twice, in another order or in addition would fail
    // here. The names are all ground bundles; the decorations load without going through the
    // download request.
    EXPECT_EQ(Run("return table.concat(fetched, ' ')"),
              "dynamicres/map/static/ground/prefab/worldgroundlod0.prefab dynamicres/map/static/ground/lod0 "
              "dynamicres/map/static/ground/prefab/worlddisablegroundlod0.prefab");
    // Every decoration starting in the view's blocks stands on its origin, drawn from its kind's
    // template; a cell's decoration answers for every cell it covers.
    EXPECT_EQ(Run(R"(
        local blocks = Korvane.VMapBlockMgr.Instance
        local data = Korvane.MMapBlockMgr.Instance
        local decorations = Korvane.DecorateMgr.Instance
        local H = Korvane.MapCoordHelper
        local seen, kinds = 0, {}
        for bx = 0, H.BlockNum - 1 do
            for by = 0, H.BlockNum - 1 do
                if blocks:IsActive(Korvane.MapLogicCoord(bx, by, 3)) then
                    local block = data:GetBlock(H.PosXY2Index(bx, by))
                    for rel, cfg in pairs(block:GetAllDecorate()) do
                        local x, y = H.RelPosXY2AbsPosXY(bx, by, rel % 10000, rel // 10000)
                        local wrapper = assert(decorations:GetDecorate(Korvane.MapLogicCoord(x, y, 3)))
                        local kind = data:GetDecorateByCfgID(cfg)
                        assert(wrapper:GetAssetPath() == kind.path)
                        assert(wrapper:GetRealGameObject().name == kind.path:match("[^/]+$"))
                        local at = wrapper:GetRoot().transform.position
                        assert(at.x == x and at.z == y)
                        local obstacle, ox, oy, sx, sy = Korvane.MapMgr.Instance:GetDecorationInfo(x + kind.sizeX - 1, y + kind.sizeY - 1)
                        assert(ox == x and oy == y and sx == kind.sizeX and obstacle == kind.isObstacle)
                        seen = seen + 1
                        kinds[kind.name] = true
                    end
                end
            end
        end
        assert(seen == decorations.DecorationCount, seen .. " of " .. decorations.DecorationCount)
        local names = {}
        for name in pairs(kinds) do names[#names + 1] = name end
        table.sort(names)
        return tostring(seen > 20) .. " " .. table.concat(names, " ")
    )"),
              "true pine tree");
    // What is shown is drawn: the decorations and the ground have their meshes and materials.
    EXPECT_EQ(Run(R"(
        local function drawn(object)
            local filter = object:GetComponent(Engine.MeshFilter)
            local renderer = object:GetComponent(Engine.MeshRenderer)
            return filter.sharedMesh ~= nil and #renderer.sharedMaterials == 1
        end
        local ground = Korvane.GroundMgr.Instance:GetCurGroundWrapper():GetRealGameObject()
        local all = true
        for bx = 0, 64 do
            for by = 0, 64 do
                if Korvane.VMapBlockMgr.Instance:IsActive(Korvane.MapLogicCoord(bx, by, 3)) then
                    local block = Korvane.MMapBlockMgr.Instance:GetBlock(Korvane.MapCoordHelper.PosXY2Index(bx, by))
                    for rel in pairs(block:GetAllDecorate()) do
                        local x, y = Korvane.MapCoordHelper.RelPosXY2AbsPosXY(bx, by, rel % 10000, rel // 10000)
                        local wrapper = Korvane.DecorateMgr.Instance:GetDecorate(Korvane.MapLogicCoord(x, y, 3))
                        all = all and drawn(wrapper:GetRealGameObject())
                    end
                end
            end
        end
        return tostring(ground ~= nil and drawn(ground)) .. " " .. tostring(all)
    )"),
              "true true");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // The destructor calls DeInit again after this, so MapMgr has to tolerate being closed twice.
    Run("Korvane.MapMgr.Instance:DeInit()");
}

}  // namespace
}  // namespace Korvane::Testing

namespace Korvane::Testing {
namespace {

// One decoration of kind 3 at (10, 20) is the whole layout. No frames run and LuaModule is not
// involved, so each script initialises the managers it needs itself.
class MapScripts : public MapContent {
protected:
    MapScripts() {
        PutSource(Catalogue(), {{10, 20, 3}});
        Pack();
        env = Engine::Script::LuaEnv::Create();
    }
    // This environment was created by the fixture and not borrowed from LuaModule, so it is
    // disposed of here.
    ~MapScripts() override { env->Dispose(); }
    std::string Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }
    std::shared_ptr<Engine::Script::LuaEnv> env;
};

TEST_F(MapScripts, ScriptsReachTheGridTheLevelsAndThePlainPool) {
    // Index 9999 is -1 + 1 * 10000, so it must come back as (-1, 1): a cell just west of the map
    // survives the round trip. Cell 1299 falls in block 1299 / 20 = 64, the last of 65. World x
    // -0.5 gives cell 0, not -1. With a footprint of 2 by 3 the world position is the middle, 10 +
    // 2 / 2 = 11.0 and 20 + 3 / 2 = 21.5.
    EXPECT_EQ(Run(R"(
        local H = Korvane.MapCoordHelper
        local x, y = H.Index2PosXY(9999)
        local bx, by = H.PosXY2BlockXY(1299, 0)
        local c = H.WorldPos2LogicPos(Engine.Vector3(-0.5, 0, 3.7))
        local p = H.LogicCoord2WorldPos(Korvane.MapLogicCoord(10, 20, 0), 2, 3, 0)
        assert(Korvane.MapLogicCoord(1, 2, 3) == Korvane.MapLogicCoord(1, 2, 3))
        return table.concat({x, y, bx, by, c.x, c.y, p.x, p.z, H.MapSize, H.BlockNum}, " ")
    )"),
              "-1 1 64 0 0 3 11.0 21.5 1300 65");
    // Listeners hear level changes, not size changes: 3 reports level 0, 4 stays on it silently, 6
    // reports level 1. The last call returns to level 0 after the listener is gone, so the level
    // moves but heard does not grow. Unregistering takes the same function value that was
    // registered, hence the local.
    EXPECT_EQ(Run(R"(
        local lod = Korvane.MapLodMgr.Instance
        lod:Init()
        heard = {}
        local listener = function(level) heard[#heard + 1] = level end
        lod:RegisterLodChangeListener(listener)
        lod:OnCameraSizeChange(3)
        lod:OnCameraSizeChange(4)
        lod:OnCameraSizeChange(6)
        lod:UnregisterLodChangeListener(listener)
        lod:OnCameraSizeChange(3)
        local level = lod:GetCurLod()
        lod:DeInit()
        return table.concat(heard, " ") .. " / " .. level
    )"),
              "0 1 / 0");
    // A released object is deactivated and handed out again, active, for the same path. While it
    // is in use, a further Create has to make a second object. An unknown path yields nil and logs
    // an error naming it.
    EXPECT_EQ(Run(R"(
        local pool = Korvane.VMapDecoratePool.Instance
        pool:Init()
        local hill = pool:Create("Map/Decorate/Hill")
        assert(hill.name == "Map/Decorate/Hill")
        pool:Release(hill)
        local parked = not hill.activeSelf
        local again = pool:Create("Map/Decorate/Hill")
        local same = again == hill and again.activeSelf
        local other = pool:Create("Map/Decorate/Hill")
        local missing = pool:Create("Map/Decorate/None")
        pool:Release(other)
        pool:DeInit()
        return table.concat({tostring(parked), tostring(same), tostring(other ~= hill), tostring(missing)}, " ")
    )"),
              "true true true nil");
    EXPECT_TRUE(log.Has({"Map/Decorate/None"}));
    EXPECT_FALSE(Engine::SceneObject::Find("VMapDecoratePool"));
    // Cell (11, 22) is the far corner of the 2 by 3 hill, and its record points to the origin, 10
    // + 20 * 10000 = 200010. Index 5 is the uncovered cell (5, 0), and kind 8 is not in the
    // catalogue; both come back as nil.
    EXPECT_EQ(Run(R"(
        local data = Korvane.MMapBlockMgr.Instance
        data:Init()
        local cell = data:GetGridInfoByPosIndex(Korvane.MapCoordHelper.PosXY2Index(11, 22))
        local hill = data:GetDecorateByCfgID(3)
        return table.concat({cell.orgPosIndex, hill.sizeX, hill.sizeY, tostring(hill.isObstacle),
                             tostring(data:GetGridInfoByPosIndex(5)), tostring(data:GetDecorateByCfgID(8))}, " ")
    )"),
              "200010 2 3 true nil nil");
}

}  // namespace
}  // namespace Korvane::Testing
