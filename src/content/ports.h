#pragma once
/// What the content layer needs of the boot (`Main`, `GameVersion`), of the UI toolkit and of the
/// presentation layer, filled
/// by the boot in one place. Until it is filled each port has the behaviour that tools and tests
/// need; the comments say which.
#include <cstdint>
#include <functional>
#include <string>

#include "core/task.h"

namespace Korvane {

/// What the version check needs of the boot (`Main`). Unfilled: routines run on a runner of this
/// layer's own, and entering the game or finishing a hot update does nothing.
struct BootPorts {
    std::function<Engine::RoutineId(Engine::Routine)> startRoutine;
    std::function<void()> gotoGame;
    std::function<void()> delayGotoGame;
    std::function<void()> finishHotUpdate;
};

struct ContentPorts {
    /// `Main::FrameCnt`, for trace lines. Unfilled: the engine's frame count.
    std::function<int64_t()> frameCount;
    /// `Main::LoadLuaSourceFileOnDevice`. Unfilled: whether "load_lua.txt" is in the data folder.
    std::function<bool()> loadLuaSourceFileOnDevice;
    /// `Main::EditorLoadLuaFromBundleWhenHotUpdate`. Unfilled: false.
    std::function<bool()> editorLoadLuaFromBundleWhenHotUpdate;
    /// `GameVersion::CleanHotUpdateStatus`: the downloaded version files go back to the package
    /// version. Unfilled: nothing.
    std::function<void()> cleanHotUpdateStatus;
    /// `GameVersion::VersionHostUrl`: where the content of the current version lies. Unfilled:
    /// the gate configuration's content server.
    std::function<std::string()> versionHostUrl;
    /// `GameVersion::Country`, the gate country of the last version check. Unfilled: a text of
    /// this layer's own, empty at start.
    std::function<std::string&()> gateCountry;
    /// Installs an XML strings document as the UI toolkit's strings source. Unfilled: kept as the
    /// text `ContentPort().uiStrings`.
    std::function<void(const std::string& xml)> installUiStrings;

    /// `FUIUtils::QuitGame`, for the loading screen's update-the-application alert. Unfilled: the
    /// engine's quit.
    std::function<void()> quitGame;

    BootPorts boot;

    std::string uiStrings;
};

ContentPorts& ContentPort();
/// Points the framework's Lua source lookup at the resource manager's: the development folder
/// when "load_lua.txt" says so, else the Lua code bundles. The boot calls it once.
void FillLuaSourceLookup();
/// The ports as they are before the boot fills them.
ContentPorts DefaultContentPorts();

/// Points the framework's object-template, scene-bundle and purge ports at the resource manager:
/// a script behaviour's template instance takes one reference on its template and gives it back
/// when the object goes, a scene bundle is loaded before its additive scene and released with
/// unloading when the scene goes, and a purge runs the release of idle bundles at once. The boot
/// calls it once.
void FillResourcePorts();

}  // namespace Korvane
