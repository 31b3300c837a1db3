#pragma once
/// A small game packed as version 1.0.0, the development gate and game server on loopback, and a
/// boot object that the test starts. The scripts count their entries and disposals in the boot's
/// data cache, which survives restarts, so a test reads them from there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "boot/bindings.h"
#include "boot/main.h"
#include "boot/ports.h"
#include "boot/qd_game.h"
#include "boot/scene_components.h"
#include "boot_state.h"
#include "content/ports.h"
#include "content/resources/gate_config.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "content/update/game_version.h"
#include "content/update/hu_loading.h"
#include "engine/assets/asset_bundle.h"
#include "engine/device/culture.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/package.h"
#include "engine/ui/stage.h"
#include "framework/kv_log.h"
#include "framework/log.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "framework/ports.h"
#include "framework/xlua_event.h"
#include "gate.h"
#include "net/network_manager.h"
#include "net/ports.h"
#include "packer.h"
#include "sdk/ports.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {

inline void DeclareBootTypes() {
    static const bool declared = [] {
        Engine::Testing::DeclareContentTypes();
        Engine::Testing::DeclareTerritoryTypes();
        BindBoot(Engine::Script::Types::Global());
        return true;
    }();
    (void)declared;
}

/// Counts one more of `key` in the boot's cache.
constexpr const char* kCountLua = R"(
local function count(key)
    local main = Korvane.Main.Instance
    local n = (tonumber(main:GetData(key)) or 0) + 1
    main:DelData(key)
    main:SetData(key, tostring(n))
end
)";

class Boot : public ::testing::Test {
protected:
    Boot() {
        DeclareBootTypes();
        auto& device = Engine::Device::Info();
        saved_ = device;
        device.packagePath = folder / "out/package";
        device.persistentDataPath = folder / "data";
        std::filesystem::create_directories(device.persistentDataPath);
        ContentPort() = DefaultContentPorts();
        SdkPort() = DefaultSdkPorts();
        Ports() = {};
        NetworkPorts() = {};
        FillPorts();
        PutSource();
    }
    ~Boot() override {
        for (const auto& object : objects_) {
            if (Engine::SceneObject* live = object.Get()) Engine::DestroyImmediate(live);
        }
        player.Frame();
        ResetBootState();
        Main::LoadLuaSourceFileOnDevice = Main::ForceOpenLogOnDevice = false;
        Engine::Debug::SetFilter(Engine::LogType::Log);
        KVDebug::KVLog::DeInit();
        Engine::Device::Info() = saved_;
        KResourceModule::InitResourcePath();
        ContentPort() = DefaultContentPorts();
        SdkPort() = DefaultSdkPorts();
        Ports() = {};
        NetworkPorts() = {};
        gate.Stop();
    }

    /// Version 1.0.0 of a game whose scripts count what the host asks of them.
    void PutSource() {
        folder.Put("source/package/version.txt", "1.0.0");
        folder.Put("source/package/stage", "Develop");
        PutConfig("Develop");
        folder.Put("source/BundleResources/notes/readme.txt", "a game of tests");
        folder.Put("source/Lua/Init.lua", std::string(kCountLua) + "count('inits')");
        folder.Put("source/Lua/Model/LoginModel.lua",
                   std::string(kCountLua) + "return {DisposeAll = function() count('disposals') end}");
        folder.Put("source/Lua/Net/Network.lua",
                   "return {OnSocket = function() end, OnConnect = function() end, OnDisconnect = function() end}");
        CopyLoadingScreen();
    }
    void PutConfig(const std::string& stage) {
        folder.Put("source/package/config.json",
                   R"({")" + stage + R"(": {"Gate": ")" + gate.Url() + R"(", "Hotupdate": "http://127.0.0.1:9"}})");
    }
    /// The loading screen's package and tips come from the sample, as the program's do.
    void CopyLoadingScreen() {
        namespace fs = std::filesystem;
        const fs::path sample = KORVANE_SAMPLE_SOURCE;
        fs::create_directories(folder.Path() / "source/BundleResources/UI");
        for (const char* part : {"BundleResources/UI/HotUpdate.ui", "Resources"}) {
            if (fs::exists(sample / part))
                fs::copy(sample / part, folder.Path() / "source" / part,
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }

    void Pack() {
        Pack::PackContent({folder.Path() / "source", folder.Path() / "out", "Android"});
        KResourceModule::InitResourcePath();
    }

    /// Packs the game and puts the boot object up; the engine starts it in the next frame.
    Main& StartMain() {
        Pack();
        Engine::SceneObject* network = Engine::SceneObject::Create("NetworkManager");
        network->AddComponent<NetworkManager>();
        Engine::SceneObject* object = Engine::SceneObject::Create("Main");
        object->AddComponent<DontDestroy>();
        Main* main = object->AddComponent<Main>();
        objects_ = {network, object};
        return *main;
    }

    /// Runs frames until `done` holds; the gate and the HTTP worker need real time.
    /// Runs frames until `done`, for at least `limit` frames and, since the servers and workers
    /// answer in real time, for at least 30 s of a loaded machine's time.
    bool FramesUntil(const std::function<bool()>& done, int limit = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < limit || std::chrono::steady_clock::now() < deadline; ++i) {
            if (done()) return true;
            player.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    bool InGame() const { return QDGame::Instance.Get() != nullptr; }
    static int Count(const std::string& key) {
        const std::string value = Main::ReadData(key);
        return value.empty() ? 0 : std::stoi(value);
    }
    void RunLua(const std::string& chunk) { LuaModule::Instance()->_luaEnv->DoString(chunk); }

    TempFolder folder;
    Server::Gate gate;
    Engine::Testing::ErrorLog log;
    Engine::Player player{Engine::PlayerOptions{true}};

private:
    Engine::DeviceInfo saved_;
    std::vector<Engine::Ref<Engine::SceneObject>> objects_;
};

}  // namespace Korvane::Testing
