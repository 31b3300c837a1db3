/*
 * Supplies the content layer's default ports and connects the framework's ports to the resource
 * manager. ContentPort builds its one shared set from DefaultContentPorts on first use, and later
 * assignments to its members replace the defaults. The two Fill functions write into the
 * framework's own set, so that set is unchanged until they run.
 */
#include "content/ports.h"

#include <filesystem>

#include "content/resources/gate_config.h"
#include "content/resources/res_mgr.h"
#include "content/update/game_version.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "framework/ports.h"

namespace Korvane {

ContentPorts DefaultContentPorts() {
    ContentPorts ports;
    ports.frameCount = [] { return Engine::Time::frameCount(); };
    ports.loadLuaSourceFileOnDevice = [] {
        // With the error_code form a missing or unreadable path gives false instead of an
        // exception.
        std::error_code error;
        return std::filesystem::is_regular_file(
            std::filesystem::path(Engine::Device::Info().persistentDataPath) / "load_lua.txt", error);
    };
    ports.editorLoadLuaFromBundleWhenHotUpdate = [] { return false; };
    ports.cleanHotUpdateStatus = [] { GameVersion::CleanHotUpdateStatus(); };
    ports.versionHostUrl = [] { return GameVersion::VersionHostUrl(); };
    // The explicit return type matters: without it the lambda would return a copy, and writes by
    // the caller would miss GameVersion::Country.
    ports.gateCountry = []() -> std::string& { return GameVersion::Country; };
    // ContentPort() is called when the port runs, not while the set is built; calling it during
    // the build would re-enter the initialisation of its static.
    ports.installUiStrings = [](const std::string& xml) { ContentPort().uiStrings = xml; };
    ports.quitGame = [] { Engine::App::Quit(); };
    ports.boot.startRoutine = [](Engine::Routine routine) {
        // Created with the first routine and shared by the later ones, so it outlives the call
        // that started them.
        static Engine::RoutineRunner runner;
        return runner.Start(std::move(routine));
    };
    // Each port gets its own copy of a callable that does nothing, because calling an empty
    // std::function throws.
    ports.boot.gotoGame = ports.boot.delayGotoGame = ports.boot.finishHotUpdate = [] {};
    return ports;
}

void FillLuaSourceLookup() {
    Ports().getLuaFile = [](std::string& fileName) { return ResMgr::GetLuaFile(fileName); };
    Ports().luaFileExist = [](const std::string& fileName) { return ResMgr::LuaFileExist(fileName); };
}

void FillResourcePorts() {
    FrameworkPorts& ports = Ports();
    ports.instantiatePrefab = [](const std::string& path) {
        Engine::SceneObject* instance = ResMgr::Instance()->Instantiate(path);
        // A failed load still counted its get, and the caller has nothing to give back.
        if (!instance) ResMgr::Instance()->ReleasePrefab(path, 1);
        return instance;
    };
    ports.releasePrefab = [](const std::string& path, int32_t count) {
        // The check comes before the cast, since -1 would turn into 4294967295 releases.
        if (count > 0) ResMgr::Instance()->ReleasePrefab(path, static_cast<uint32_t>(count));
    };
    ports.getAssetBundle = [](const std::string& path) { return ResMgr::Instance()->GetAssetBundle(path) != nullptr; };
    ports.releaseBundle = [](const std::string& path, bool unload) { ResMgr::Instance()->ReleaseBundle(path, unload); };
    ports.unloadUnusedAssets = [] { ResMgr::Instance()->TriggerRelease(); };
}

ContentPorts& ContentPort() {
    static ContentPorts ports = DefaultContentPorts();
    return ports;
}

}  // namespace Korvane
