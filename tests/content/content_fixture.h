/*
 * Builds a small source tree in a temporary folder and points the device's paths into that folder,
 * so the tests load real files. The constructor only writes the source; nothing can be loaded
 * until a derived fixture or a test calls Pack. Loads then advance as FramesUntil runs the
 * player's frames. Much of the state touched here is static and shared by the whole process, so
 * the destructor closes it down and puts the device's settings back.
 */
#pragma once
/// A package packed by the content packer from a small source folder, installed as the device's
/// package, with a data folder beside it and the resource manager emptied before and after.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "content/ports.h"
#include "content/resources/asset_info.h"
#include "content/resources/gate_config.h"
#include "content/resources/res_mgr.h"
#include "content/update/hot_update_binder.h"
#include "content/update/hu_loading.h"
#include "engine/assets/asset_bundle.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/package.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"
#include "engine/ui/tween.h"
#include "framework/kv_log.h"
#include "packer.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {

class Content : public ::testing::Test {
protected:
    Content() {
        Engine::Testing::DeclareContentTypes();
        auto& device = Engine::Device::Info();
        // A copy, because device refers to the shared settings that the next lines change. The
        // destructor writes it back.
        saved_ = device;
        device.packagePath = folder / "out/package";
        device.persistentDataPath = folder / "data";
        std::filesystem::create_directories(device.persistentDataPath);
        ContentPort() = DefaultContentPorts();
        KVDebug::KVLog::Init();  // its records reach the engine log
        PutSource();
    }
    ~Content() override {
        CloseLoadingScreen();
        ResMgr::DisposeAll();
        // Runs after the manager has let go of its records and closes whatever is still open,
        // since tests count the open bundles and would see leftovers.
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        GateConfig::ins().reset();
        KResourceModule::UseDocFiles() = true;
        ResMgr::LogVerbose() = false;
        ResMgr::Instance()->InitReleaseBundleInfo();
        Engine::Device::Info() = saved_;
        // The device's own paths must be back before this call, which sets the resource roots
        // again.
        KResourceModule::InitResourcePath();
        KVDebug::KVLog::DeInit();
    }

    /// The source: templates with a dependency, loose texts, an on-demand bundle and Lua.
    void PutSource() {
        folder.Put("source/bundles.json", R"([
            {"Dir": "Assets/BundleResources/UI", "Strategy": 1},
            {"Dir": "Assets/BundleResources/many", "Strategy": 2},
            {"Dir": "Assets/BundleResources/i18n", "Strategy": 2},
            {"Dir": "Assets/BundleResources/dynamicres/skins", "Strategy": 1}])");
        folder.Put("source/BundleResources/UI/icons/sword.txt", "sword");
        folder.Put("source/BundleResources/UI/icons/sub/shield.txt", "shield");
        // The note's reference to the sword is what makes ui/prefabs depend on ui/icons.
        folder.Put("source/BundleResources/UI/prefabs/camp.prefab",
                   R"({"name": "camp", "children": [{"name": "flag"}],
                       "note": {"asset": "ui/icons/sword", "type": "text"}})");
        // Twelve bundles of one file each, two more than the ten that the release tests expect the
        // capacity rule to leave.
        for (int i = 1; i <= 12; ++i)
            folder.Put("source/BundleResources/many/m" + std::to_string(i) + ".txt", "m" + std::to_string(i));
        folder.Put("source/BundleResources/dynamicres/skins/gold/coat.txt", "gold");
        folder.Put("source/BundleResources/i18n/i18n_en.xml", "<strings><s id=\"ok\">OK</s></strings>");
        folder.Put("source/Lua/ui/main.lua", "return 'bundled main'");
        folder.Put("source/Lua/v2/ui/old.lua", "return 'versioned'");
        folder.Put("source/Lua/common.lua", "return 'common'");
        folder.Put("source/package/version.txt", "1.2.9");
        folder.Put("source/package/stage", "Develop");
        folder.Put("source/package/config.json", R"({"Develop": {"Gate": "http://gate", "Hotupdate": "http://cdn"}})");
    }

    /// Adds the sample's loading screen to the source: its UI package and its tips.
    void PutLoadingScreen() {
        namespace fs = std::filesystem;
        // The sample's path is a macro that the build must define. Call this method before Pack,
        // which packs only what the source holds by then.
        const fs::path sample = KORVANE_SAMPLE_DIR;
        fs::create_directories(folder / "source/BundleResources/UI");
        fs::create_directories(folder / "source/Resources");
        fs::copy(sample / "BundleResources/UI/HotUpdate.ui", folder / "source/BundleResources/UI/HotUpdate.ui",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(sample / "Resources/configI18nLoadingtips.json",
                      folder / "source/Resources/configI18nLoadingtips.json", fs::copy_options::overwrite_existing);
    }
    /// The alerts on the UI root, lowest first.
    static std::vector<std::shared_ptr<::HotUpdate::UI_Alert>> ShownAlerts() {
        std::vector<std::shared_ptr<::HotUpdate::UI_Alert>> shown;
        // Without a UI root there are no alerts, and the list comes back empty.
        if (auto root = Engine::UI::Root::TryInstance()) {
            for (const auto& child : root->children())
                if (auto alert = std::dynamic_pointer_cast<::HotUpdate::UI_Alert>(child)) shown.push_back(alert);
        }
        return shown;
    }
    /// What the restart does to the screen, and the UI with it.
    static void CloseLoadingScreen() {
        HULoading::Close();
        // Goes with RemoveAllPackages below: left true, the flag would claim a package that has
        // been removed.
        HULoading::packageAdded = false;
        LoadingTip::Reset();
        Engine::UI::TweenManager::Clean();
        Engine::UI::Stage::Dispose();
        Engine::UI::UIPackage::RemoveAllPackages();
        Engine::UI::UIObjectFactory::Clear();
    }

    /// Packs the source and points the roots at the package.
    void Pack() {
        // Before "::" the compiler looks only for namespaces and types, so this method's own name
        // does not hide the packer's Pack.
        Pack::PackContent({folder.Path() / "source", folder.Path() / "out", "Android"});
        KResourceModule::InitResourcePath();
    }

    static ResMgr& Mgr() { return *ResMgr::Instance(); }
    // Finds a record without creating one; the key is the bundle's lower-case name, not an asset
    // path. The shared pointer keeps a record readable after it has left the table, which several
    // tests rely on.
    static std::shared_ptr<AssetBundleInfo> Record(const std::string& bundle) {
        auto& table = ResMgr::bundleInfoCaches();
        auto it = table.find(bundle);
        return it == table.end() ? nullptr : it->second;
    }

    /// Runs frames until `done` holds; workers need real time.
    bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            player.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // Declared before the log and the player, so it is destroyed after them, and after the
    // destructor's body has closed the bundles inside it.
    TempFolder folder;
    Engine::Testing::ErrorLog log;
    Engine::Player player{Engine::PlayerOptions{true}};

private:
    Engine::DeviceInfo saved_;
};

}  // namespace Korvane::Testing
