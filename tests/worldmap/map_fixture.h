#pragma once
/// World-map tests on real content: a source folder packed by the content packer and installed
/// as the device's package, with the touch services started and pumped as the boot and the
/// scripts' frame pump them (the frame step, then `MapMgr::Update`) at a fixed 30 frames a
/// second. The decoration budget's clock is a counter the test moves, never the machine's.
///
/// Two sources: a small one whose layout and catalogue each test writes, and the sample map
/// (sample/Map with the generated layout, meshes and grounds).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "content/pools/obj_wrapper.h"
#include "content/ports.h"
#include "content/resources/gate_config.h"
#include "content/resources/res_mgr.h"
#include "core/format.h"
#include "engine/assets/asset_bundle.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/render/display.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/stage.h"
#include "framework/kv_log.h"
#include "generate.h"
#include "input/camera_move_mgr.h"
#include "input/gesture_mgr.h"
#include "input/input_mgr.h"
#include "input/touch_manager.h"
#include "packer.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"
#include "worldmap/decorate_mgr.h"
#include "worldmap/map_mgr.h"
#include "worldmap/stopwatch.h"

namespace Korvane::Testing {

/// The boot's frame step, then the world map's update.
class MapPump : public Engine::Component {
public:
    void Update() override {
        InputMgr::Update();
        TouchManager::Update();
        GestureMgr::Update(TouchManager::GetTouches());
        if (pumpMap) MapMgr::Instance()->Update();
    }
    bool pumpMap = true;
};

/// Nanoseconds of the decoration budget's clock; each read moves it by `step`.
struct FakeClock {
    static inline int64_t now = 0;
    static inline int64_t step = 0;
    static int64_t Read() { return now += step; }
};

class MapContent : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 300;
    using Kind = Engine::InputEvent::Kind;
    /// (x, y, cfgID) of a decoration's origin cell.
    using Origins = std::vector<std::tuple<int32_t, int32_t, uint8_t>>;

    MapContent() {
        Engine::Testing::DeclareWorldMapTypes();
        auto& device = Engine::Device::Info();
        saved_ = device;
        device.packagePath = folder / "out/package";
        device.persistentDataPath = folder / "data";
        std::filesystem::create_directories(device.persistentDataPath);
        ContentPort() = DefaultContentPorts();
        KVDebug::KVLog::Init();
        Stopwatch::SetSource(&FakeClock::Read);
        FakeClock::step = 0;
        player.GetClock().targetFrameRate = 30;
        InputMgr::Init();
        TouchManager::Init();
        GestureMgr::Init();
        pump = Engine::SceneObject::Create("pump")->AddComponent<MapPump>();
    }
    ~MapContent() override {
        MapMgr::Instance()->DeInit();
        MapMgr::Instance()->SetServerID(0);
        GestureMgr::DeInit();
        TouchManager::DeInit();
        InputMgr::DeInit();
        Engine::UI::Stage::Dispose();
        if (ObjWrapperMgr::Instance()) ObjWrapperMgr::Instance()->DeInit();
        Stopwatch::SetSource(nullptr);
        ResMgr::DisposeAll();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        GateConfig::ins().reset();
        ResMgr::Instance()->InitReleaseBundleInfo();
        AssetBundleInfo::luaLoadDynamicRes() = false;
        Engine::Device::Info() = saved_;
        KResourceModule::InitResourcePath();
        KVDebug::KVLog::DeInit();
    }

    /// The small source: a root with its camera, the catalogue, the layout, one empty template a
    /// kind and the grounds on demand. The camera looks down at 45 degrees onto (cx, 0, cz).
    void PutSource(const std::string& catalogue, const Origins& origins, float cx = 100, float cz = 100,
                   float size = 3) {
        folder.Put("source/bundles.json", R"([
            {"Dir": "Assets/BundleResources/Map", "Strategy": 1},
            {"Dir": "Assets/BundleResources/DynamicRes/Map/Static/Ground/Prefab", "Strategy": 1}])");
        folder.Put("source/BundleResources/Map/Static/BigMapRoot.prefab",
                   Engine::Format(R"({{"name": "BigMapRoot", "children": [{{"name": "MapCamera",
                       "transform": {{"position": [{0}, 10, {1}], "rotation": [45, 0, 0]}},
                       "components": [{{"type": "Engine.Camera",
                                        "settings": {{"orthographic": true, "orthographicSize": {2}}}}}]}}]}})",
                                  cx, cz - 10, size));
        folder.Put("source/BundleResources/Map/Static/map_decorate_config.json", catalogue);
        folder.Put("source/BundleResources/Map/Static/map_data.bytes", Layout(origins));
        for (const char* kind : {"Tree", "Rock", "Hill"})
            folder.Put(std::string("source/BundleResources/Map/Decorate/") + kind + ".prefab",
                       std::string(R"({"name": ")") + kind + R"("})");
        for (const char* ground :
             {"WorldGroundLod0", "WorldGroundLod1", "WorldDisableGroundLod0", "WorldDisableGroundLod1"})
            folder.Put(std::string("source/BundleResources/DynamicRes/Map/Static/Ground/Prefab/") + ground + ".prefab",
                       std::string(R"({"name": ")") + ground + R"("})");
    }
    /// Tree 1 x 1, rock 1 x 1 (an obstacle), hill 2 x 3 (an obstacle).
    static std::string Catalogue() {
        return R"({"decorates": [
            {"cfgID": 1, "sizeX": 1, "sizeY": 1, "path": "Map/Decorate/Tree", "type": 1, "name": "tree"},
            {"cfgID": 2, "sizeX": 1, "sizeY": 1, "path": "Map/Decorate/Rock", "isObstacle": true},
            {"cfgID": 3, "sizeX": 2, "sizeY": 3, "path": "Map/Decorate/Hill", "isObstacle": true}]})";
    }
    /// A grid asset with the given header and cells; `cut` bytes are left off its end.
    static std::string Layout(const Origins& origins, int32_t rows = 1300, int32_t columns = 1300, size_t cut = 0) {
        std::string bytes(8 + 1300 * 1300, '\0');
        std::memcpy(bytes.data(), &rows, 4);
        std::memcpy(bytes.data() + 4, &columns, 4);
        for (const auto& [x, y, id] : origins)
            bytes[8 + static_cast<size_t>(y) * 1300 + static_cast<size_t>(x)] = static_cast<char>(id);
        bytes.resize(bytes.size() - cut);
        return bytes;
    }

    /// The sample map, generated from its seed into the source folder.
    void PutSample() {
        namespace fs = std::filesystem;
        const fs::path sample = KORVANE_SAMPLE_DIR;
        const fs::path source = folder.Path() / "source";
        fs::create_directories(source / "BundleResources");
        fs::copy_file(sample / "bundles.json", source / "bundles.json");
        for (const char* part : {"Map", "DynamicRes"})
            fs::copy(sample / "BundleResources" / part, source / "BundleResources" / part, fs::copy_options::recursive);
        MapGen::WriteMap(folder.Path() / "source", 1300, 50000);
    }

    /// Packs the source, installs the package and copies the on-demand bundles where a finished
    /// download puts them.
    void Pack(bool downloaded = true) {
        Pack::PackContent({folder.Path() / "source", folder.Path() / "out", "Android"});
        KResourceModule::InitResourcePath();
        if (!downloaded) return;
        const auto from = folder.Path() / "out/server" / KResourceModule::BundlesPathRelative() / "dynamicres";
        const auto to = std::filesystem::path(KResourceModule::GetAppDataPath()) /
                        KResourceModule::BundlesPathRelative() / "dynamicres";
        std::filesystem::create_directories(to);
        std::filesystem::copy(
            from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    Engine::Vector3 CameraAt() const { return CameraMoveMgr::CameraObj()->GetTransform()->Position(); }
    /// The ground point the view is centred on.
    Engine::Vector3 Centre() const { return CameraMoveMgr::Point2XOZ(CameraAt()); }

    void Finger(Kind kind, float x, float y) {
        Engine::Input::FeedTouch(kind, 0, Engine::Vector2(x, y));
        player.Frame();
    }
    /// Down at `from`, `steps` frames of equal moves to `to`, then up there.
    void Swipe(Engine::Vector2 from, Engine::Vector2 to, int steps) {
        Finger(Kind::FingerDown, from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            const Engine::Vector2 at = from + (to - from) * (static_cast<float>(i) / steps);
            Finger(Kind::FingerMove, at.x, at.y);
        }
        Finger(Kind::FingerUp, to.x, to.y);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Frame();
    }
    /// Frames, with the decoration run, until the queue is empty and every asynchronous load is
    /// in; loads need real time.
    bool Settle(int limit = 3000);

    TempFolder folder;
    Engine::Testing::ErrorLog log;
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Display display{player, Engine::WindowOptions{kWidth, kHeight, true}};
    MapPump* pump = nullptr;

private:
    Engine::DeviceInfo saved_;
};

inline bool MapContent::Settle(int limit) {
    for (int i = 0; i < limit; ++i) {
        if (DecorateMgr::Instance()->PendingTaskCount() == 0 && DecorateMgr::Instance()->LoadingCount() == 0)
            return true;
        player.Frame();
        if (!pump->pumpMap) DecorateMgr::Instance()->Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

}  // namespace Korvane::Testing
