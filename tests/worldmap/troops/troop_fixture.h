/*
 * The constructor writes the source files, packs them, points the device at the result and starts
 * the resource, pool, effect and troop managers; the destructor takes these down and restores the
 * device settings. Tests derive from TroopContent, register kinds with Supply, build troops with
 * MakeTroop and advance time with Frame, Frames or FramesUntil. The managers and device settings
 * are shared by the whole process, so setup and teardown must stay matched.
 */
#pragma once
/// Troops on real content: a small source folder packed by the content packer and installed as
/// the device's package, so that models load asynchronously as they do in the game. The source
/// holds the troop root, a formation, three kinds of model (a state-machine knight drawn as a
/// red square, an eight-direction archer, one without any animator) and an attack effect. The
/// player runs headless at a fixed 30 frames a second, drawing 64 x 48 pixels from above.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "content/pools/obj_wrapper.h"
#include "content/ports.h"
#include "content/resources/gate_config.h"
#include "content/resources/res_mgr.h"
#include "core/format.h"
#include "engine/assets/asset_bundle.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/kv_log.h"
#include "packer.h"
#include "presentation/effects/effect_mgr.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"
#include "worldmap/troops/troop.h"
#include "worldmap/troops/troop_detail.h"
#include "worldmap/troops/troop_follow.h"
#include "worldmap/troops/troop_mgr.h"

namespace Korvane::Testing {

// Paths as the pools take them: relative to BundleResources and without the .prefab ending, so
// each must match a file written by PutSource.
inline constexpr const char* kFormation = "Map/Formation/Line";
inline constexpr const char* kKnight = "Map/Unit/Knight";
inline constexpr const char* kArcher = "Map/Unit/Archer";
inline constexpr const char* kMute = "Map/Unit/Mute";
inline constexpr const char* kSlash = "Map/Effect/Slash";
inline constexpr const char* kCamp = "Map/Camp/Camp";
inline constexpr const char* kLine = "Map/March/Line";

/// Markers "pos_0" ... "pos_{count-1}" at (x0 + i, 0, z).
inline std::string Markers(int count, float x0, float z) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // Doubled braces come out of Format as single ones. The comma goes before every marker but
        // the first.
        out += Engine::Format(R"({0}{{"name": "pos_{1}", "transform": {{"position": [{2}, 0, {3}]}}}})", i ? ", " : "",
                              i, x0 + static_cast<float>(i), z);
    }
    return out;
}

/// A formation: heroes at x 1 and 2 on z = 1 (z = 3 when attacking); soldier rows of 25, 4 and 0
/// markers from x = 1 on z = -1, -2, -3 (z = 2, 1, 0 when attacking).
inline std::string FormationTemplate() {
    // Builds one half of the template. rowZ is the z of row_0 and row_1 lies one lower. The rows
    // hold more markers than the 20 columns of the formation table, fewer, and none at all.
    const auto part = [](const char* name, float heroZ, float rowZ) {
        return Engine::Format(
            R"({{"name": "{0}", "children": [{{"name": "hero", "children": [{1}]}},
                {{"name": "soldier", "children": [{{"name": "row_0", "children": [{2}]}},
                    {{"name": "row_1", "children": [{3}]}}, {{"name": "row_2"}}]}}]}})",
            name, Markers(2, 1, heroZ), Markers(25, 1, rowZ), Markers(4, 1, rowZ - 1));
    };
    // The halves are looked up by name, and a template without a "march" child is refused with a
    // DataError.
    return R"({"name": "Line", "children": [)" + part("march", 1, -1) + ", " + part("fire", 3, 2) + "]}";
}

// Each test gets its own temporary folder and freshly packed content, so a test may change pools
// and tables freely.
class TroopContent : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 48;

    TroopContent() {
        Engine::Testing::DeclareWorldMapTypes();
        auto& device = Engine::Device::Info();
        // Info() hands out the shared settings by reference, so they are copied before the paths
        // are redirected.
        saved_ = device;
        // Lies inside the "out" folder that PackContent is given below.
        device.packagePath = folder / "out/package";
        device.persistentDataPath = folder / "data";
        std::filesystem::create_directories(device.persistentDataPath);
        ContentPort() = DefaultContentPorts();
        KVDebug::KVLog::Init();
        player.GetClock().targetFrameRate = 30;
        // The files must exist before packing, and the package before InitResourcePath works out
        // the resource paths.
        PutSource();
        Pack::PackContent({folder.Path() / "source", folder.Path() / "out", "Android"});
        KResourceModule::InitResourcePath();
        ObjWrapperMgr::CreateMgr();
        EffectMgr::Create();
        // Init drops the formations already read, so InitFormation has to come after it. The 1 is
        // the formation id that MakeTroop uses.
        Mgr().Init();
        Mgr().InitFormation(1, kFormation);
    }
    // Runs from users to providers: releasing troops hands models back to the wrapper pools, so
    // these must still exist, and the pools go before the resources and bundles beneath them.
    ~TroopContent() override {
        Mgr().DeInit();
        if (EffectMgr::Instance()) EffectMgr::Instance()->DeInit();
        if (ObjWrapperMgr::Instance()) ObjWrapperMgr::Instance()->DeInit();
        ResMgr::DisposeAll();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        GateConfig::ins().reset();
        ResMgr::Instance()->InitReleaseBundleInfo();
        Engine::Device::Info() = saved_;
        // Repeated because the device paths have just changed back; otherwise the resource paths
        // would still point into the temporary folder.
        KResourceModule::InitResourcePath();
        KVDebug::KVLog::DeInit();
    }

    // Writes the whole source tree as text. An asset reference is the lower-case path below
    // BundleResources without its ending. The type beside it matters, since knight.controller and
    // Knight.prefab differ there in case alone.
    void PutSource() {
        folder.Put("source/bundles.json", R"([{"Dir": "Assets/BundleResources/Map", "Strategy": 1}])");
        folder.Put("source/BundleResources/Map/Dynamic/Other/Prefab/March/TroopRoot.prefab",
                   R"({"name": "TroopRoot", "components": [
                       {"type": "Engine.BoxCollider", "settings": {"size": [2, 2, 2]}},
                       {"type": "Korvane.MapTroopInfo"}]})");
        folder.Put("source/BundleResources/Map/Formation/Line.prefab", FormationTemplate());
        // The corners run from -1 to 1, so the square is 2 units wide and a scale of 0.4 makes it
        // 0.8. The march line's strip uses this mesh too.
        folder.Put("source/BundleResources/Map/Unit/quad.mesh", R"({"vertices": [-1,-1,0, 1,-1,0, 1,1,0, -1,1,0],
            "uv": [0,0, 1,0, 1,1, 0,1], "submeshes": [[0,2,1, 0,3,2]]})");
        folder.Put("source/BundleResources/Map/Unit/red.mat",
                   R"({"shader": "Korvane/Unlit", "properties": {"_Color": [1, 0, 0, 1]}})");
        // The curve targets a child called "nothing", which none of the models has, so playing the
        // clip moves nothing and positions stay predictable.
        folder.Put("source/BundleResources/Map/Unit/still.anim", R"({"wrapMode": "Loop", "curves": [
            {"path": "nothing", "property": "PositionX", "keys": [[0, 0], [1, 0]]}]})");
        // No transitions are defined, so setting IsMove does not change the state by itself.
        folder.Put("source/BundleResources/Map/Unit/knight.controller",
                   R"({"parameters": [{"name": "IsMove", "type": "Bool"}],
            "layers": [{"default": "stand", "states": [{"name": "stand", "clip": "map/unit/still"},
                {"name": "attack", "clip": "map/unit/still"}]}]})");
        // Gives 16 states, move_1 to move_8 and attack_1 to attack_8, one for each action and
        // direction.
        std::string archerStates;
        for (const char* name : {"move", "attack"}) {
            for (int d = 1; d <= 8; ++d)
                archerStates += Engine::Format(R"({0}{{"name": "{1}_{2}", "clip": "map/unit/still"}})",
                                               archerStates.empty() ? "" : ", ", name, d);
        }
        folder.Put("source/BundleResources/Map/Unit/archer.controller",
                   R"({"layers": [{"default": "move_1", "states": [)" + archerStates + "]}]}");
        // The knight's square lies flat, 0.8 units across, seen from above.
        folder.Put("source/BundleResources/Map/Unit/Knight.prefab", R"({"name": "knight", "components": [
            {"type": "Engine.Animator", "settings": {"runtimeAnimatorController": {"asset": "map/unit/knight", "type": "animcontroller"}}}],
            "children": [{"name": "hand", "transform": {"position": [0, 1, 0.5]}},
                {"name": "body", "transform": {"rotation": [90, 0, 0], "scale": [0.4, 0.4, 1]}, "components": [
                {"type": "Engine.MeshFilter", "settings": {"sharedMesh": {"asset": "map/unit/quad", "type": "mesh"}}},
                {"type": "Engine.MeshRenderer", "settings": {"sharedMaterials": [{"asset": "map/unit/red", "type": "material"}]}}]}]})");
        // Animator2D sits on the root while the engine's Animator is on the child, unlike the
        // knight, which has its Animator on the root.
        folder.Put("source/BundleResources/Map/Unit/Archer.prefab", R"({"name": "archer",
            "components": [{"type": "Korvane.Animator2D"}],
            "children": [{"name": "body", "components": [
                {"type": "Engine.Animator", "settings": {"runtimeAnimatorController": {"asset": "map/unit/archer", "type": "animcontroller"}}}]}]})");
        folder.Put("source/BundleResources/Map/Unit/Mute.prefab", R"({"name": "mute"})");
        folder.Put("source/BundleResources/Map/Effect/Slash.prefab", R"({"name": "slash"})");
        // A camp of four: three state-machine monsters with a second idle, and one without any
        // animator.
        folder.Put("source/BundleResources/Map/Camp/idle.anim", R"({"wrapMode": "Loop", "curves": [
            {"path": "nothing", "property": "PositionX", "keys": [[0, 0], [1, 0]]}]})");
        // All four states share one motionless clip, so tests tell them apart by state name.
        folder.Put("source/BundleResources/Map/Camp/camp.controller", R"({"layers": [{"default": "stand", "states": [
            {"name": "stand", "clip": "map/camp/idle"}, {"name": "stand02", "clip": "map/camp/idle"},
            {"name": "attack", "clip": "map/camp/idle"}, {"name": "die", "clip": "map/camp/idle"}]}]})");
        std::string monsters;
        for (int i = 0; i < 4; ++i) {
            monsters += Engine::Format(
                R"({0}{{"name": "m{1}", "id": "m{1}", "transform": {{"position": [{1}, 0, 0]}}, "components": [{2}]}})",
                i ? ", " : "", i,
                i < 3
                    ? R"({"type": "Engine.Animator", "settings": {"runtimeAnimatorController": {"asset": "map/camp/camp", "type": "animcontroller"}}})"
                    : "");
        }
        // The order of the refs fixes each member's index: m0 is monsters[0], and m3, the one
        // without an animator, comes last.
        folder.Put("source/BundleResources/Map/Camp/Camp.prefab",
                   R"({"name": "camp", "components": [{"type": "Korvane.NoMoveTroop", "settings": {"monsters": [
                       {"ref": "m0"}, {"ref": "m1"}, {"ref": "m2"}, {"ref": "m3"}]}}], "children": [)" +
                       monsters + "]}");
        // The ref links the component to its child, which carries both the renderer that is drawn
        // and the MapTroopInfo that receives the march's ID.
        folder.Put("source/BundleResources/Map/March/Line.prefab", R"({"name": "line",
            "components": [{"type": "Korvane.MarchLine", "settings": {"marchLine": {"ref": "strip"}}}],
            "children": [{"name": "strip", "id": "strip", "components": [
                {"type": "Engine.MeshFilter", "settings": {"sharedMesh": {"asset": "map/unit/quad", "type": "mesh"}}},
                {"type": "Engine.MeshRenderer", "settings": {"sharedMaterials": [{"asset": "map/unit/red", "type": "material"}]}},
                {"type": "Korvane.MapTroopInfo"}]}]})");
    }

    static TroopMgr& Mgr() { return *TroopMgr::Instance(); }

    static std::shared_ptr<MapTroopSoldierInfo> Model(int32_t cfgID, const char* path) {
        auto info = std::make_shared<MapTroopSoldierInfo>();
        info->cfgID = cfgID;
        info->path = path;
        return info;
    }
    // An effect of 0 is the default; 7 is the one Supply registers.
    static std::shared_ptr<MapTroopFollowInfo> Entry(int32_t cfgID, int32_t number, int32_t effect = 0) {
        auto info = std::make_shared<MapTroopFollowInfo>();
        info->cfgID = cfgID;
        info->number = number;
        info->effectParamCfgID = effect;
        return info;
    }
    /// Kinds 1 (knight), 2 (archer) and 3 (mute) for soldiers and heroes alike; effect 7 (slash at
    /// the knight's hand, following it for `effectSeconds`).
    void Supply(bool follow = true, float effectSeconds = 1) {
        // Records set here are found without asking the scripts, so tests can build troops with no
        // Lua environment. Supply has to run before a troop with members is enabled.
        for (auto [id, path] : {std::pair{1, kKnight}, std::pair{2, kArcher}, std::pair{3, kMute}}) {
            Mgr().SetSoldierInfoByCfgID(id, Model(id, path));
            Mgr().SetHeroInfoByCfgID(id, Model(id, path));
        }
        auto slash = std::make_shared<MapBattleEffectInfo>();
        slash->cfgID = 7;
        slash->path = kSlash;
        // Matches the knight's "hand" child; the archer and the mute model have no child of that
        // name.
        slash->pointName = "hand";
        slash->follow = follow;
        slash->duration = effectSeconds;
        Mgr().SetEffectInfoByCfgID(7, slash);
    }
    // Uses formation 1, read by the constructor. The models may still be loading on return; wait
    // with FramesUntil and Loaded where they matter.
    std::shared_ptr<Troop> MakeTroop(const Troop::FollowList& heroes, const Troop::FollowList& soldiers,
                                     const std::string& id = "t1") {
        auto troop = Mgr().GetTroop();
        troop->Enable(1, id, heroes, soldiers);
        return troop;
    }

    /// Runs frames, with the troops' update as the scripts call it, until `done` holds; loads need
    /// real time.
    bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
        // The condition is tested before each frame, so one that already holds runs none, and once
        // more after the last. The default limit is 100 seconds of game time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
            // Game time advances 1/30 s a frame however fast the loop runs, so without this pause
            // the limit could be used up before a load finishes.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    void Frame() {
        player.Frame();
        // Comes after the player's frame, so the troops are updated with the clock already
        // advanced.
        Mgr().Update();
    }
    // Covers n / 30 seconds of game time, so 150 frames are 5 seconds. It does not wait for loads.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // True for a troop without followers, since there is nothing to wait for. The troop must be
    // enabled: a released one has no Detail.
    static bool Loaded(const std::shared_ptr<Troop>& troop) {
        for (const auto* list : {&troop->Detail()->Heroes(), &troop->Detail()->Soldiers()}) {
            for (const auto& f : *list) {
                if (!f->Model()) return false;
            }
        }
        return true;
    }

    /// An orthographic camera high above (x, z), looking straight down with +z at the top of the
    /// frame, showing `size` * 2 units from bottom to top.
    Engine::Camera* CameraAbove(float x, float z, float size) {
        Engine::SceneObject* object = Engine::SceneObject::Create("camera");
        object->GetTransform()->SetPosition({x, 20, z});
        // A quarter turn about x points the view down and leaves +z as the camera's up.
        object->GetTransform()->SetRotation(Engine::Quaternion::Euler(90, 0, 0));
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        // Half the visible height. With a size of 3 the 48 rows cover 6 units, so a unit is 8
        // pixels and the 64 columns cover 8 units.
        camera->orthographicSize = size;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);
        return camera;
    }

    /// A pixel of the last frame, counted from the bottom left.
    Engine::Color32 Pixel(int32_t x, int32_t y) const {
        const auto frame = display.ReadFrame();
        // The frame is stored from the top row down, so y is flipped: pixel (0, 0) is at index 47
        // * 64 = 3008.
        return frame[static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)];
    }

    // Declaration order matters: the display is built on the player, so it must follow it and is
    // destroyed before it. The folder comes first and so outlives the log, player and display.
    TempFolder folder;
    Engine::Testing::ErrorLog log;
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Display display{player, Engine::WindowOptions{kWidth, kHeight, true}};

private:
    Engine::DeviceInfo saved_;
};

}  // namespace Korvane::Testing
