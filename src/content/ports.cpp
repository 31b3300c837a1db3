#include "content/ports.h"

#include <filesystem>

#include "content/resources/gate_config.h"
#include "content/resources/res_mgr.h"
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
    ports.cleanHotUpdateStatus = [] {};
    ports.versionHostUrl = [] { return GateConfig::HotUpdateUrl(); };
    ports.gateCountry = []() -> std::string& {
        static std::string country;
        return country;
    };
    ports.installUiStrings = [](const std::string& xml) { ContentPort().uiStrings = xml; };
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
