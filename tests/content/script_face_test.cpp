/*
 * Checks the C++ classes as Lua scripts see them. The fixture packs two scripts, fills the ports
 * and sets up a boot object that updates the resource manager and runs the pool routines. The
 * tests call script functions or inline chunks, which leave their findings in a global table, and
 * C++ then reads that table and the managers' own state. Time has two sources here: FixedClock is
 * set by hand, while unscaled time advances as frames run.
 */
#include "content/pools/obj_wrapper.h"
#include "content/pools/object_pool_manager.h"
#include "content_fixture.h"
#include "engine/scene/scene_object.h"
#include "framework/fixed_clock.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "framework/ports.h"

namespace Korvane::Testing {
namespace {

// The timed release advances through the manager's Update, so without this component on a live
// object no bundle would go by itself however many frames run.
class ReleasePump : public Engine::Component {
public:
    void Update() override { ResMgr::Instance()->Update(); }
};

class ScriptFace : public Content {
protected:
    ScriptFace() : clock(Engine::DateTime::Local(2026, 5, 1)) {
        // Load takes template references that Release must match: one from the sync get, one from
        // the async get and two for the pool, given back as 1 + 3. The behaviour's reference goes
        // in Unbind. The table named result is global on purpose, because the guard script and the
        // C++ test both use it.
        folder.Put("source/Lua/game/entry.lua", R"(
            local path = "ui/prefabs/camp"
            local res = Korvane.ResMgr.Instance
            local M = {}
            function M.Load()
                local prefab = res:GetPrefab(path)
                result = {sync = prefab ~= nil}
                res:GetPrefabAsync(path):Then(function(p, err) result.async = p == prefab; result.err = err end)
                local pools = Korvane.ObjectPoolManager.Instance
                pools:StartRoutine(pools:CreatePool("camps", 2, path))
                local wrapper = Korvane.ObjWrapperMgr.Instance:Create(path)
                result.wrapped = wrapper:GetRealGameObject() ~= nil
                wrapper:SetAssetLoadCallback(function(obj) result.called = obj == wrapper:GetRealGameObject() end)
                Korvane.ObjWrapperMgr.Instance:Release(wrapper)
                M.wrapper = wrapper
                M.camp = Korvane.LuaBehaviour.Create(path, "game/guard")
            end
            function M.Unbind() Korvane.LuaBehaviour.RemoveBehaviours(M.camp, true) end
            function M.Release()
                local pooled = Korvane.ObjectPoolManager.Instance:Get("camps")
                result.pooled = pooled ~= nil
                res:ReleasePrefab(path)
                res:ReleasePrefab(path, 3)  -- the async get and the pool's two
                Korvane.ObjWrapperMgr.Instance:DeInit()
            end
            function M.Loaded() return res:GetAssetBundle(path, true) ~= nil end
            return M)");
        // Update writes to the global result, so Load has to create that table before the
        // behaviour gets its first frame. The __index line is what lets an instance find Update.
        folder.Put("source/Lua/game/guard.lua", R"(
            local Guard = {}
            Guard.__index = Guard
            function Guard.New(c) return setmetatable({c = c}, Guard) end
            function Guard:Update() result.updates = (result.updates or 0) + 1 end
            return Guard)");
        Pack();
        FillLuaSourceLookup();
        FillResourcePorts();
        // The wrapper manager and the pool component must exist before a script asks for their
        // Instance.
        ObjWrapperMgr::CreateMgr();
        boot = Engine::SceneObject::Create("boot");
        boot->AddComponent<ReleasePump>();
        boot->AddComponent<ObjectPoolManager>();
    }
    ~ScriptFace() override {
        // Behaviours are disposed first, while the ports and the Lua module they were made with
        // are still in place. The prefab dictionary is static, so it is emptied here before the
        // next test.
        LuaBehaviour::DisposeLuaTable(true);
        LuaBehaviour::PrefabDic().clear();
        Ports() = FrameworkPorts();
        LuaModule::ReCreate();
    }
    FixedClock clock;
    Engine::SceneObject* boot = nullptr;
};

TEST_F(ScriptFace, AScriptFromALuaBundleLoadsPoolsReleasesAndSeesItsBundleGo) {
    auto module = LuaModule::Instance()->CallScript("game/entry").AsTable();
    module.Get("Load").AsFunction().Call({});
    // Five frames let the async get and the pool's routine finish and give the guard time for its
    // three updates.
    for (int i = 0; i < 5; ++i)
        player.Frame();
    auto result = LuaModule::Instance()->_luaEnv->Global("result").AsTable();
    EXPECT_TRUE(result.Get("sync").AsBool());
    EXPECT_TRUE(result.Get("async").AsBool());
    EXPECT_TRUE(result.Get("wrapped").AsBool());
    EXPECT_TRUE(result.Get("called").AsBool());
    EXPECT_TRUE(result.Get("err").IsNil());
    EXPECT_GE(result.Get("updates").AsInteger(), 3);
    // Looks the record up again at each call, so it gives the count of that moment.
    const auto templateCount = [] { return ResMgr::GetAssetInfo<Engine::ObjectTemplate>("ui/prefabs/camp")->refCount; };
    const uint32_t held = templateCount();
    module.Get("Unbind").AsFunction().Call({});
    EXPECT_EQ(templateCount(), held - 1);  // the behaviour's object gave its template back
    module.Get("Release").AsFunction().Call({});
    EXPECT_TRUE(result.Get("pooled").AsBool());
    EXPECT_EQ(ResMgr::GetAssetInfo<Engine::ObjectTemplate>("ui/prefabs/camp")->refCount, 0u);
    const auto loaded = [&] { return module.Get("Loaded").AsFunction().Call({}).front().AsBool(); };
    // The release runs every 10 s of unscaled time and takes bundles idle for 10 s or more.
    const double start = Engine::Time::unscaledTime();
    const auto elapsed = [&] { return Engine::Time::unscaledTime() - start; };
    // At 9 s on the clock the bundle has been idle for less than 10 s, so it must still be there
    // after 9.5 s of frames.
    FixedClock::Set(Engine::DateTime::Local(2026, 5, 1).AddSeconds(9));
    while (elapsed() < 9.5)
        player.Frame();
    EXPECT_TRUE(loaded());
    // Now the idle time reaches 10 s and the next pass may take the bundle. The limit of 11 keeps
    // a release that does not come from looping for ever.
    FixedClock::Set(Engine::DateTime::Local(2026, 5, 1).AddSeconds(10));
    while (loaded() && elapsed() < 11)
        player.Frame();
    EXPECT_FALSE(loaded());
    // Frames had already run before start was read, so the pass can come slightly under 10 s by
    // this count.
    EXPECT_GE(elapsed(), 9.8);
}

TEST_F(ScriptFace, ScriptsReachThePathsTheFilesTheCataloguesAndTheRelease) {
    auto env = LuaModule::Instance()->_luaEnv;
    // The version pair shows comparison by number, as plain text order would put "1.2.10" before
    // "1.2.9". The expire time is set so high that idleness cannot free many/m1; it goes because
    // the callback returns it among the candidates. The callback gets the 5 passed to TryRelease
    // as its count, although there is just one candidate.
    env->DoString(R"(
        local K, R = Korvane.KResourceModule, Korvane.ResMgr
        K.UseDocFiles = false
        out = {
            platform = K.BuildPlatformName,
            version = R.LoadFileBytes("version.txt", false),
            bigger = R.IsBiggerThan("1.2.10", "1.2.9"),
            bundle = R.TryGetBundleName("UI/Icons/sword"),
        }
        out.kind, out.full = K.GetResourceFullPath("version.txt", false, false)
        local text, found = R.GetLuaFile("ui/main.lua")
        out.lua, out.found = text, found
        R.Instance:LoadBundle("many/m1")
        R.Instance:ReleaseBundle("many/m1")
        R.s_expireTime = 3.4028235e38
        R.Instance:TryRelease(5, function(candidates, count, expire)
            out.candidates, out.count = #candidates, count
            return candidates
        end)
        out.left = R.Instance:GetAssetBundle("many/m1", true) == nil
        out.timer = R.s_autoReleaseTime
    )");
    auto out = env->Global("out").AsTable();
    EXPECT_FALSE(KResourceModule::UseDocFiles());
    EXPECT_EQ(out.Get("platform").AsString(), "Android");
    EXPECT_EQ(out.Get("version").AsString(), "1.2.9");
    EXPECT_TRUE(out.Get("bigger").AsBool());
    EXPECT_EQ(out.Get("bundle").AsString(), "ui/icons");
    EXPECT_EQ(out.Get("kind").AsInteger(), static_cast<int64_t>(GetResourceFullPathType::InApp));
    EXPECT_EQ(out.Get("full").AsString(), KResourceModule::ProductPathWithProtocol() + "version.txt");
    EXPECT_EQ(out.Get("lua").AsString(), "return 'bundled main'");
    EXPECT_EQ(out.Get("found").AsString(), "ui/main.lua");
    EXPECT_EQ(out.Get("candidates").AsInteger(), 1);
    EXPECT_EQ(out.Get("count").AsInteger(), 5);
    EXPECT_TRUE(out.Get("left").AsBool());
    EXPECT_EQ(out.Get("timer").AsNumber(), 0);
}

TEST_F(ScriptFace, ScriptsSeeTheGateConfigurationAsTablesAndTheSourceThatCancelsLoads) {
    auto env = LuaModule::Instance()->_luaEnv;
    // Changes made to the table reach GateUrl and Hosts once it is assigned back to G.ins. A table
    // that contains itself has no finite form as configuration, so that assignment must raise an
    // error, which pcall turns into false. The cancel source is fetched before DisposeAll to show
    // that the old one is cancelled and a new one takes its place.
    env->DoString(R"(
        local G, R = Korvane.GateConfig, Korvane.ResMgr
        out = {gate = G.Config().Gate, cdn = G.LoadFromJson().Develop.Hotupdate}
        local config = G.ins
        config.Develop.Gate = "http://other"
        config.Develop.BackupGates = {"a.example:443:x", "b.example:80:x"}
        G.ins = config
        out.changed = G.GateUrl()
        out.hosts = #G.Hosts()
        local loop = {}
        loop.self = loop
        out.loopRefused = not pcall(function() G.ins = loop end)
        G.ins = nil
        out.reread = G.GateUrl()
        local source = R.cancelCts
        out.before = source.IsCancellationRequested
        R.DisposeAll()
        out.after = source.IsCancellationRequested
        out.fresh = R.cancelCts.IsCancellationRequested
    )");
    auto out = env->Global("out").AsTable();
    EXPECT_EQ(out.Get("gate").AsString(), "http://gate");
    EXPECT_EQ(out.Get("cdn").AsString(), "http://cdn");
    EXPECT_EQ(out.Get("changed").AsString(), "http://other");
    EXPECT_EQ(out.Get("hosts").AsInteger(), 2);
    EXPECT_TRUE(out.Get("loopRefused").AsBool());
    EXPECT_EQ(out.Get("reread").AsString(), "http://gate") << "nil has the package read again";
    EXPECT_FALSE(out.Get("before").AsBool());
    EXPECT_TRUE(out.Get("after").AsBool()) << "the script's copy shares the manager's source";
    EXPECT_FALSE(out.Get("fresh").AsBool());
}

}  // namespace
}  // namespace Korvane::Testing
