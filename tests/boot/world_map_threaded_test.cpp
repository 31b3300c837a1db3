// The sample's world map on the whole road: the packed sample booted in this process as the
// program boots it, against the development servers, with touches fed to the device input as a
// finger gives them. The map opens after the login, fetches its grounds on demand, drags, zooms
// with the wheel, reports the cell of a tap and flies out to the far level from its button.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "boot/bindings.h"
#include "boot/main.h"
#include "boot/ports.h"
#include "boot_state.h"
#include "content/resources/gate_config.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "content/update/game_version.h"
#include "content/update/hu_loading.h"
#include "content_server.h"
#include "devtools/bindings.h"
#include "engine/assets/asset_bundle.h"
#include "engine/audio/sound_driver.h"
#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/render/display.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/package.h"
#include "engine/ui/stage.h"
#include "framework/kv_log.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "framework/xlua_event.h"
#include "game_server.h"
#include "gate.h"
#include "sample_build.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"
#include "worldmap/map_mgr.h"

namespace Korvane::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::InputEvent;
using Engine::Vector2;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void DeclareProgramTypes() {
    static const bool declared = [] {
        Engine::Testing::DeclarePresentationTypes();
        Engine::Testing::DeclareInputTypes();
        Engine::Testing::DeclareTerritoryTypes();
        Engine::Testing::DeclareWorldMapTypes();
        BindBoot(Engine::Script::Types::Global());
        // The boot scene carries the frame-rate overlay.
        BindDevtools(Engine::Script::Types::Global());
        return true;
    }();
    (void)declared;
}

class SampleWorldMap : public ::testing::Test {
protected:
    SampleWorldMap() {
        // The software GL driver's worker threads race among themselves under the thread sanitizer.
        setenv("LP_NUM_THREADS", "0", 1);
        DeclareProgramTypes();
        cdn.Publish("1.0.0", kSample / "server");
        fs::copy(kSample / "package", folder.Path() / "package", fs::copy_options::recursive);
        folder.Put("package/config.json",
                   "{\"Develop\": {\"Gate\": \"" + gate.Url() + "\", \"Hotupdate\": \"" + cdn.Url() +
                       "\", \"GameServer\": \"127.0.0.1:" + std::to_string(game.Port()) + "\"}}");
        auto& device = Engine::Device::Info();
        saved_ = device;
        device.packagePath = (folder.Path() / "package").string();
        device.persistentDataPath = (folder.Path() / "data").string();
        device.temporaryCachePath = device.persistentDataPath + "/cache";
        fs::create_directories(device.persistentDataPath);
        KResourceModule::Instance();
        KResourceModule::InitResourcePath();
        FillPorts();
        ::testing::internal::CaptureStdout();
        ResMgr::Instance()->GetAssetBundle("scenes/boot");
        Engine::SceneManager::LoadScene("boot");
    }
    ~SampleWorldMap() override {
        // What went on, the failures' own lines among it, is shown when the test failed.
        const std::string rest = ::testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fputs((printed_ + rest).c_str(), stdout);
        // The process-wide state the boot and the map leave, as the next start expects to find it.
        Korvane::MapMgr::Instance()->DeInit();
        ResetBootState();
        KVDebug::KVLog::DeInit();
        Engine::Device::Info() = saved_;
        game.Stop();
        gate.Stop();
        cdn.Stop();
    }

    /// Runs frames until `done`; the servers and the HTTP worker answer in real time.
    bool FramesUntil(const std::function<bool()>& done, int atLeast = 3000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; i < atLeast || std::chrono::steady_clock::now() < deadline; ++i) {
            if (done()) return true;
            player.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Frame();
    }
    /// The first result of a chunk run in the scripts' environment, as text.
    static std::string Lua(const std::string& chunk) {
        const auto results = LuaModule::Instance()->_luaEnv->DoString(chunk);
        return results.empty() ? std::string() : results.front().AsString();
    }
    static bool Is(const std::string& condition) { return Lua("return tostring(" + condition + ")") == "true"; }
    static double Number(const std::string& expression) { return std::stod(Lua("return " + expression)); }
    bool InGame() const { return LuaModule::Instance() && LuaModule::Instance()->_luaEnv; }
    bool Open() {
        return FramesUntil([this] { return InGame() && Is("require('Game/WorldMap').isOpen"); });
    }
    /// The view's centre on the ground once the camera has stopped moving.
    Vector2 RestingView() {
        Vector2 last(-1, -1);
        FramesUntil([&] {
            const Vector2 now(static_cast<float>(Number("(Korvane.CameraMoveMgr.GetCameraArea())")),
                              static_cast<float>(Number("select(2, Korvane.CameraMoveMgr.GetCameraArea())")));
            const bool still = now.x == last.x && now.y == last.y;
            last = now;
            return still;
        });
        return last;
    }
    /// The ground point under a screen point, as the map picks it.
    static Vector2 Ground(Vector2 screen) {
        const std::string call = "Korvane.MapMgr.Instance:ScreenPosXY2WorldPosXYZ(" + std::to_string(screen.x) + ", " +
                                 std::to_string(screen.y) + ")";
        return Vector2(static_cast<float>(Number("(" + call + ")")),
                       static_cast<float>(Number("select(3, " + call + ")")));
    }
    void Touch(InputEvent::Kind kind, Vector2 at) {
        Engine::Input::FeedTouch(kind, 0, at);
        player.Frame();
    }
    void Tap(Vector2 at) {
        Touch(InputEvent::Kind::FingerDown, at);
        Touch(InputEvent::Kind::FingerUp, at);
        Frames(3);
    }
    /// What the program printed so far; printing goes on into a fresh capture.
    std::string Printed() {
        printed_ += ::testing::internal::GetCapturedStdout();
        ::testing::internal::CaptureStdout();
        return printed_;
    }

    TempFolder folder;
    Server::Gate gate;
    Server::ContentServer cdn;
    // No troops: a march passing under a tap would take it from the map.
    Server::GameServer game{"127.0.0.1", 0, {.troops = false}};
    Engine::Testing::ErrorLog log;
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Display display{player, Engine::WindowOptions{kWidth, kHeight, true}};
    Engine::SoundDriver sound{player, Engine::AudioOutputKind::Silent};

private:
    Engine::DeviceInfo saved_;
    std::string printed_;
};

TEST_F(SampleWorldMap, OpensAfterTheLoginWithItsGroundFetchedOnDemandAndItsDecorations) {
    ASSERT_TRUE(Open()) << Printed();
    EXPECT_LT(Printed().find(" is online\n"), Printed().find("worldmap: open\n")) << Printed();
    // The near ground's template, its disabled twin and the bundle of their mesh and material.
    ASSERT_TRUE(FramesUntil([] {
        const std::string ground = "Korvane.GroundMgr.Instance:GetCurGroundWrapper()";
        return Is(ground + " ~= nil and " + ground + ":GetRealGameObject() ~= nil");
    }));
    for (const char* bundle :
         {"dynamicres/map/static/ground/prefab/worldgroundlod0.prefab",
          "dynamicres/map/static/ground/prefab/worlddisablegroundlod0.prefab", "dynamicres/map/static/ground/lod0"}) {
        SCOPED_TRACE(bundle);
        const std::string name = std::string("Bundles/Android/") + bundle;
        EXPECT_EQ(cdn.Requests(name), 1) << "fetched from the content server when the map needs it";
        EXPECT_TRUE(fs::exists(folder.Path() / "data" / name));
        EXPECT_NE(Printed().find(std::string("dynamicres: fetched ") + bundle + "\n"), std::string::npos);
    }
    EXPECT_EQ(cdn.Requests("Bundles/Android/dynamicres/map/static/ground/lod1"), 0) << "the far level waits";
    EXPECT_TRUE(FramesUntil([] { return Number("Korvane.DecorateMgr.Instance.DecorationCount") > 0; }));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(SampleWorldMap, AGroundTheServerCannotGiveIsLoggedAndTheMapGoesOnWithoutIt) {
    cdn.SetFault("Bundles/Android/dynamicres/map/static/ground/lod0", {.status = 404});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(FramesUntil([this] { return log.Has({"dynamicres: dynamicres/map/static/ground/lod0 failed"}); }));
    EXPECT_FALSE(fs::exists(folder.Path() / "data/Bundles/Android/dynamicres/map/static/ground/lod0"));
    EXPECT_TRUE(FramesUntil([] { return Number("Korvane.DecorateMgr.Instance.DecorationCount") > 0; }));
    Tap(Vector2(640, 360));
    EXPECT_NE(Printed().find("worldmap: tap cell "), std::string::npos) << "the map still answers";
}

TEST_F(SampleWorldMap, ADragMovesTheGroundWithTheFingerTheWheelZoomsAndATapReportsTheCell) {
    ASSERT_TRUE(Open());
    const Vector2 start = RestingView();
    // Ten frames of a finger going right by 20 pixels each, then let go: the ground follows the
    // finger, so the view's centre goes left, and further as it coasts.
    Vector2 finger(500, 360);
    Touch(InputEvent::Kind::FingerDown, finger);
    for (int i = 0; i < 10; ++i) {
        finger.x += 20;
        Touch(InputEvent::Kind::FingerMove, finger);
    }
    const float held = static_cast<float>(Number("(Korvane.CameraMoveMgr.GetCameraArea())"));
    Touch(InputEvent::Kind::FingerUp, finger);
    const Vector2 rest = RestingView();
    EXPECT_LT(held, start.x - 1.0f) << "200 pixels at 3 units a half screen";
    EXPECT_LT(rest.x, held) << "it coasts on after the finger lifts";
    EXPECT_NEAR(rest.y, start.y, 0.01f);

    const double size = Number("Korvane.CameraMoveMgr.MainCamera.orthographicSize");
    Engine::Input::Feed({.kind = InputEvent::Kind::Wheel, .position = Vector2(0, 1)});
    EXPECT_TRUE(
        FramesUntil([&] { return Number("Korvane.CameraMoveMgr.MainCamera.orthographicSize") < size - 0.01; }, 30));
    EXPECT_GE(Number("Korvane.CameraMoveMgr.MainCamera.orthographicSize"), 2.05 - 1e-4);
    RestingView();

    const Vector2 at(700, 300);
    const Vector2 point = Ground(at);
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    Tap(at);
    std::ostringstream cell;
    cell << "worldmap: tap cell " << x + 10000 * y << " (" << x << ", " << y << "): ";
    const std::string printed = Printed();
    ASSERT_NE(printed.find(cell.str()), std::string::npos) << printed;
    EXPECT_EQ(printed.find("worldmap: tap"), printed.rfind("worldmap: tap")) << "one tap, one report";
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(SampleWorldMap, TheButtonFliesOutToTheFarLevelAndBackWithoutTappingTheMap) {
    ASSERT_TRUE(Open());
    RestingView();
    // The button bar's last button, in the 1920 x 1080 layout scaled to the screen, from the bottom.
    const float scale = kWidth / 1920.0f;
    const Vector2 button((1920 - 24 - 120) * scale, (24 + 36) * scale);
    Tap(button);
    ASSERT_TRUE(FramesUntil([] { return Number("Korvane.MapLodMgr.Instance:GetCurLod()") == 1; }));
    const Vector2 far = RestingView();
    EXPECT_GT(Number("Korvane.CameraMoveMgr.MainCamera.orthographicSize"), 5);
    EXPECT_TRUE(FramesUntil([this] { return cdn.Requests("Bundles/Android/dynamicres/map/static/ground/lod1") == 1; }))
        << "the far ground is fetched when the far level is first shown";
    EXPECT_TRUE(Is("Korvane.DecorateMgr.Instance._curLod == 1"));

    Tap(button);
    ASSERT_TRUE(FramesUntil([] { return Number("Korvane.MapLodMgr.Instance:GetCurLod()") == 0; }));
    const Vector2 near = RestingView();
    EXPECT_NEAR(near.x, far.x, 0.01f) << "a zoom keeps the view's centre";
    const std::string printed = Printed();
    EXPECT_NE(printed.find("worldmap: far level\n"), std::string::npos);
    EXPECT_NE(printed.find("worldmap: near level\n"), std::string::npos);
    EXPECT_EQ(printed.find("worldmap: tap"), std::string::npos) << "a tap on a button is not a tap on the map";
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

/// The scene objects of that name that stand.
size_t Standing(const std::string& name) {
    size_t n = 0;
    for (const auto& object : Engine::World::Current().Objects())
        n += object->IsAlive() && object->Name() == name;
    return n;
}

TEST_F(SampleWorldMap, ARestartTakesTheGamesOwnObjectsDownBeforeItEntersAgain) {
    ASSERT_TRUE(Open());
    for (int round = 1; round <= 2; ++round) {
        Lua("Korvane.Main.Instance:Restart()");
        size_t opened = 0;
        ASSERT_TRUE(FramesUntil([&] {
            const std::string printed = Printed();
            opened = 0;
            for (size_t at = printed.find("worldmap: open\n"); at != std::string::npos;
                 at = printed.find("worldmap: open\n", at + 1))
                ++opened;
            return opened == static_cast<size_t>(round) + 1;
        }));
        Frames(3);
        // The map's root and the modules' objects are made anew at each entry: one of each stands.
        for (const char* name : {"Hud", "WorldMap", "Troops", "BigMapRoot"})
            EXPECT_EQ(Standing(name), 1u) << name << " after restart " << round;
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace Korvane::Testing
