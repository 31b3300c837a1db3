/*
 * Connects the lower layers to the boot and the higher ones by storing functions in their port
 * records. FillPorts runs the fillers in turn. The stored lambdas look up Main, GateConfig or
 * ResMgr when they are called, so they can be installed before a boot object exists; the service
 * settings are read once, during the filling.
 */
#include "boot/ports.h"

#include <memory>
#include <stdexcept>

#include "boot/main.h"
#include "content/ports.h"
#include "content/resources/gate_config.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "engine/ui/root.h"
#include "engine/ui/text/strings_source.h"
#include "net/ports.h"
#include "presentation/ui/fui_utils.h"
#include "sdk/af_event_tracker.h"
#include "sdk/ports.h"

namespace Korvane {

namespace {

// Needs a live boot object: Instance is set by Main::Init and cleared when that object is
// destroyed, so a port that goes through here is not to be called outside that span.
Main& Boot() { return *Main::Instance; }

/// The support and crash-report settings of the stage, from its configuration; empty where it has
/// none, or when the package has no configuration (tools and tests).
ServiceSettings ReadServiceSettings() {
    ServiceSettings services;
    // If a lookup throws part-way, the fields already filled keep their values and the later ones
    // stay empty.
    try {
        const auto setting = [](const char* key) { return GateConfig::GetValue(key).value_or(""); };
        services.supportAppKey = setting("SupportAppKey");
        services.supportPlatformKey = setting("SupportPlatformKey");
        services.supportDomain = setting("SupportDomain");
        services.crashAppIdProduction = setting("CrashAppIdProduction");
        services.crashAppIdDevelopment = setting("CrashAppIdDevelopment");
    } catch (const std::exception&) {
    }
    return services;
}

void FillContentPorts() {
    ContentPorts& ports = ContentPort();
    ports.frameCount = [] { return static_cast<int64_t>(Main::FrameCnt); };
    // Until a boot object has read the flag files (a scene without one, say), the file answers.
    ports.loadLuaSourceFileOnDevice = [fromFile = ports.loadLuaSourceFileOnDevice] {
        // fromFile is a copy of the port's earlier function, taken before the assignment replaces
        // it; reading the port here instead would make the lambda call itself.
        return Main::Instance ? Main::LoadLuaSourceFileOnDevice : fromFile();
    };
    ports.editorLoadLuaFromBundleWhenHotUpdate = [] {
        return Main::Instance && Main::Instance->EditorLoadLuaFromBundleWhenHotUpdate;
    };
    ports.installUiStrings = [](const std::string& xml) {
        auto strings = std::make_shared<Engine::UI::StringsSource>();
        // The new source becomes current only when its text loads; a failed load leaves the
        // strings in use untouched.
        if (strings->Load(xml, "UI strings")) Engine::UI::StringsSource::SetCurrent(std::move(strings));
    };
    ports.quitGame = [] { FUIUtils::QuitGame(); };
    BootPorts& boot = ports.boot;
    // Routines started here belong to the boot object, so the restart's StopAllRoutines ends them
    // too.
    boot.startRoutine = [](Engine::Routine routine) { return Boot().StartRoutine(std::move(routine)); };
    boot.gotoGame = [] { Boot().GotoGame(); };
    boot.delayGotoGame = [] { Boot().StartRoutine(Boot().DelayGotoGame()); };
    boot.finishHotUpdate = [] { Boot().FinishHotUpdate(); };
}

void FillSdkPorts() {
    SdkPorts& ports = SdkPort();
    ports.isProduction = [] { return GateConfig::IsProduction(); };
    ports.isRelease = [] { return GateConfig::IsRelease(); };
    ports.checkIsPreRelease = [] { return GateConfig::CheckIsPreRelease(); };
    ports.getStage = [] { return GateConfig::GetStage(); };
    ports.gateUrl = [] { return GateConfig::GateUrl(); };
    ports.loadInAppFileBytes = [](const std::string& path) { return ResMgr::LoadInAppFileBytes(path); };
    ports.loadFileBytes = [](const std::string& path, bool containDocFiles) {
        auto bytes = ResMgr::LoadFileBytes(path, containDocFiles);
        // The port returns plain bytes, not an optional, so a missing file has to become an
        // exception.
        if (!bytes) throw std::runtime_error("no file " + path);
        return std::move(*bytes);
    };
    ports.buildPlatformName = [] { return KResourceModule::GetBuildPlatformName(); };
    ports.getData = [](const std::string& key) { return Main::ReadData(key); };
    ports.uiRootHeight = [] { return Engine::UI::Root::Instance()->height(); };
    // Read once here, unlike the stage queries above, which ask GateConfig on each call.
    ports.services = ReadServiceSettings();
}

void FillNetPorts() {
    NetworkPorts().trackNetWorkError = [](const NetworkStep& s) {
        AfEventTracker::TrackNetWorkError(s.step, s.failedUrl, s.failedUrlParams, s.failedCode, s.failedDescription,
                                          s.accountId, s.userServerId, s.roleId);
    };
}

}  // namespace

void FillPorts() {
    FillLuaSourceLookup();
    FillResourcePorts();
    FillDeviceIdAndBrowser();
    FillContentPorts();
    FillSdkPorts();
    FillNetPorts();
}

}  // namespace Korvane
