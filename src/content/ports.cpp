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
        std::error_code error;
        return std::filesystem::is_regular_file(
            std::filesystem::path(Engine::Device::Info().persistentDataPath) / "load_lua.txt", error);
    };
    ports.editorLoadLuaFromBundleWhenHotUpdate = [] { return false; };
    ports.cleanHotUpdateStatus = [] { GameVersion::CleanHotUpdateStatus(); };
    ports.versionHostUrl = [] { return GameVersion::VersionHostUrl(); };
    ports.gateCountry = []() -> std::string& { return GameVersion::Country; };
    ports.installUiStrings = [](const std::string& xml) { ContentPort().uiStrings = xml; };
    auto& ui = ports.loading;
    ui.open = [] { return true; };
    ui.setVersion = ui.hideProgressBar = ui.alertUpdateApp = [] {};
    ui.setLoadingTipUpI18n = [](const std::string&, const std::string&) {};
    ui.setLoadingTip = [](const std::string&) {};
    ui.setLoadingPercent = [](float, int64_t, int64_t) {};
    ui.setTransferPercent = ui.setFileCheckPercent = [](int32_t, int32_t) {};
    ui.alertRetry = [](const std::string&, std::function<void()>) {};
    ports.boot.startRoutine = [](Engine::Routine routine) {
        static Engine::RoutineRunner runner;
        return runner.Start(std::move(routine));
    };
    ports.boot.gotoGame = ports.boot.delayGotoGame = ports.boot.finishHotUpdate = [] {};
    return ports;
}

void FillLuaSourceLookup() {
    Ports().getLuaFile = [](std::string& fileName) { return ResMgr::GetLuaFile(fileName); };
    Ports().luaFileExist = [](const std::string& fileName) { return ResMgr::LuaFileExist(fileName); };
}

ContentPorts& ContentPort() {
    static ContentPorts ports = DefaultContentPorts();
    return ports;
}

}  // namespace Korvane
