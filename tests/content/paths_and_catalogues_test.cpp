/*
 * Checks how content is located: whether downloaded or packaged files are used, which roots each
 * platform has, which bundle holds an asset, and where a language's strings come from. The fixture
 * packs the sample once, and tests that add source files pack again. Roots are worked out by
 * InitResourcePath, so a test that changes the platform calls it before reading them. Catalogues
 * are kept once read, until everything is disposed.
 */
#include "content_fixture.h"
#include "core/text.h"
#include "framework/util.h"

namespace Korvane::Testing {
namespace {

using Engine::RuntimePlatform;

class Paths : public Content {
protected:
    Paths() { Pack(); }
    // Has no effect until SetFileSearchStrategy compares these files with the package's own.
    void PutDownloaded(const std::string& version, const std::string& stage) {
        folder.Put("data/version.txt", version);
        folder.Put("data/stage", stage);
    }
};

TEST_F(Paths, DownloadedContentCountsOnlyWhenNewerAndOfTheSameStage) {
    // Version parts compare as numbers, so 1.2.10 is newer than 1.2.9. A line break after the
    // version is ignored, but one after the stage makes it a different stage, and a version that
    // is no number counts as not newer.
    struct Case {
        const char* version;
        const char* stage;
        bool useDocFiles;
    };
    // The package is 1.2.9 for "Develop".
    for (const Case c :
         {Case{"1.2.10", "Develop", true}, Case{"1.2.9", "Develop", false}, Case{"1.1.99", "Develop", false},
          Case{"1.2.10", "Develop\n", false}, Case{"2.0.0\r\n", "Develop", true}, Case{"x.0.0", "Develop", false}}) {
        PutDownloaded(c.version, c.stage);
        ResMgr::SetFileSearchStrategy();
        EXPECT_EQ(KResourceModule::UseDocFiles(), c.useDocFiles) << c.version << " " << c.stage;
    }
    std::filesystem::remove(folder / "data/version.txt");
    ResMgr::SetFileSearchStrategy();
    EXPECT_FALSE(KResourceModule::UseDocFiles());
}

TEST_F(Paths, EachPlatformHasItsRootsAndItsPlatformFolder) {
    const std::string package = Engine::Device::Info().packagePath;
    std::string full;
    EXPECT_EQ(KResourceModule::GetResourceFullPath("version.txt", false, full), GetResourceFullPathType::InApp);
    // On Android packaged files lie inside the archive, so the path names the archive first and
    // the entry after the exclamation mark. The prefix is there although the second argument is
    // false.
    EXPECT_EQ(full, "jar:file://" + package + "!/assets/version.txt");
    EXPECT_EQ(KResourceModule::BundlesPathRelative(), "Bundles/Android/");

    auto& device = Engine::Device::Info();
    device.platform = RuntimePlatform::WindowsPlayer;
    KResourceModule::InitResourcePath();
    EXPECT_EQ(KResourceModule::GetFileProtocol(), "file:///");
    EXPECT_EQ(KResourceModule::ProductPath(), package + "/");
    EXPECT_EQ(KResourceModule::BundlesPathRelative(), "Bundles/Windows/");
    EXPECT_EQ(KResourceModule::GetResourceFullPath("version.txt", true, full), GetResourceFullPathType::InApp);
    // Here the files are plain ones on disk, and passing true puts the file protocol in front.
    EXPECT_EQ(full, "file:///" + package + "/version.txt");

    device.platform = RuntimePlatform::IPhonePlayer;
    // The space shows that the iOS root is escaped as a URL, where it becomes %20.
    device.packagePath = package + " app";
    KResourceModule::InitResourcePath();
    EXPECT_EQ(KResourceModule::ApplicationPath(), "file://" + package + "%20app");
    EXPECT_EQ(KResourceModule::GetBuildPlatformName(), "iOS");

    device.platform = RuntimePlatform::WindowsEditor;
    device.isEditor = true;
    // In the editor the folder name follows the build target, not the platform the editor runs on.
    KResourceModule::EditorBuildTarget() = RuntimePlatform::OSXPlayer;
    EXPECT_EQ(KResourceModule::GetBuildPlatformName(), "MacOS");
    EXPECT_TRUE(ResMgr::IsReadDirect());
    // When the editor reads assets directly there is no bundle file to point to, so no path comes
    // back.
    EXPECT_FALSE(ResMgr::GetBundleDevicePath("ui/icons", "ui/icons", true, false));
    // The build target is static and would otherwise carry over into later tests.
    KResourceModule::EditorBuildTarget() = RuntimePlatform::Android;
}

TEST_F(Paths, TheEditorFlagsANameWhoseCaseDiffersOnDisk) {
    auto& device = Engine::Device::Info();
    device.platform = RuntimePlatform::OSXEditor;
    device.isEditor = true;
    KResourceModule::InitResourcePath();
    std::string full;
    EXPECT_EQ(KResourceModule::GetResourceFullPath("version.txt", false, full), GetResourceFullPathType::InApp);
    // The words looked for mean upper and lower case; a name that matches exactly must not bring
    // up that message.
    EXPECT_FALSE(log.Has({"大小写"}));
    folder.Put("out/package/Mixed.txt", "x");
    // The file on disk is Mixed.txt. A disk that ignores case would find it under this name, while
    // a stricter one on a device would not.
    EXPECT_TRUE(KResourceModule::FileExistsWithDifferentCase(KResourceModule::ProductPath() + "mixed.txt"));
}

TEST_F(Paths, TheCatalogueWalksUpToTheDeepestKey) {
    // A file lying directly in UI gets a bundle of its own, whose name keeps the ending while its
    // catalogue key drops it.
    folder.Put("source/BundleResources/UI/readme.txt", "loose");
    Pack();
    struct Case {
        const char* path;
        std::optional<std::string> bundle;
        const char* key;
    };
    // Paths are brought to lower case and forward slashes, then shortened from the end until a key
    // fits: ui/icons/sub/x has none, nor has ui/icons/sub, but ui/icons does. Nothing fits
    // map/a.png, so it has neither bundle nor key.
    for (const Case& c :
         {Case{"UI/Icons/Sword.png", "ui/icons", "ui/icons"}, Case{"ui/icons/sub/x", "ui/icons", "ui/icons"},
          Case{"ui/icons/", "ui/icons", "ui/icons"}, Case{"ui\\icons\\sword", "ui/icons", "ui/icons"},
          Case{"ui/readme", "ui/readme.txt", "ui/readme"}, Case{"map/a.png", std::nullopt, ""}}) {
        const auto [bundle, key] = ResMgr::GetBundleNameTuple(c.path, false);
        EXPECT_EQ(bundle, c.bundle) << c.path;
        EXPECT_EQ(key.value_or(""), c.key) << c.path;
    }
    const auto [name, dir] = ResMgr::GetBundleNameTuple("UI/Icons", true);
    EXPECT_EQ(name, "ui/icons");
    EXPECT_EQ(dir, "ui/icons");
    EXPECT_TRUE(BundleConfig::CheckHaveBundle("UI/Icons"));
    // The editor's list keeps the full project folder, while the runtime's names the same folder
    // without the leading Assets/BundleResources.
    EXPECT_EQ(BundleEditor::GetConf().front().Dir, "Assets/BundleResources/dynamicres/skins");
    EXPECT_EQ(ResMgr::GetBundleSetting().front().Dir, "dynamicres/skins");
}

TEST_F(Paths, PackRulesNameBundlesAsThePackerDid) {
    struct Case {
        BundlePackStrategy strategy;
        const char* dir;
        const char* path;
        const char* name;
    };
    // SubDirOrFile stops at the first folder below the rule's own, or at the file if there is
    // none. LastDir puts the rule's folder in front of the file's whole folder, so the doubled ui
    // is intended.
    for (const Case& c : {Case{BundlePackStrategy::SubDirOrFile, "ui", "ui/Icons/a.png", "ui/icons"},
                          Case{BundlePackStrategy::SubDirOrFile, "ui", "ui/a.png", "ui/a.png"},
                          Case{BundlePackStrategy::LastDir, "ui", "ui/icons/a.png", "ui/ui/icons"},
                          Case{BundlePackStrategy::SingleFile, "", "ui/a.png", "ui/a.png"}}) {
        BundleSetting rule{c.dir, {}, c.strategy, {}, {}, false};
        EXPECT_EQ(rule.GetBundleName(c.path), c.name) << c.path;
        // The same cases go through the packer's side as well, because the game can open a bundle
        // only under the name the packer gave it.
        Pack::PackRule packed{c.dir, static_cast<int>(c.strategy), false, "{}"};
        EXPECT_EQ(Pack::BundleNameOf(packed, c.path), Engine::Text::ToLowerAscii(c.name)) << c.path;
    }
    BundleSetting hashed{"ui", {}, BundlePackStrategy::SubDirOrFile, {}, {}, true};
    // Only the part below the rule's folder is hashed, and passing true asks for the readable
    // name.
    EXPECT_EQ(hashed.GetBundleName("ui/icons/a.png"), "ui/" + Util::MD5Path("icons"));
    EXPECT_EQ(hashed.GetBundleName("ui/icons/a.png", true), "ui/icons");
}

TEST_F(Paths, ALanguageInstallsItsStringsFromTheBundleUnlessScriptsGaveThem) {
    Mgr().SetLanguage("en");
    EXPECT_EQ(ContentPort().uiStrings, "<strings><s id=\"ok\">OK</s></strings>");
    // Strings placed in this list win over the bundle's. SetLanguage empties the list, so after it
    // the bundle's strings are back.
    ResMgr::I18nList()["i18n/i18n_en"] = "<strings/>";
    Mgr().ChangeLanguage("i18n/i18n_en");
    EXPECT_EQ(ContentPort().uiStrings, "<strings/>");
    Mgr().SetLanguage("en");
    EXPECT_TRUE(ResMgr::I18nList().empty());
    EXPECT_NE(ContentPort().uiStrings, "<strings/>");
    EXPECT_THROW(Mgr().SetLanguage("xx"), Engine::IoError);
}

TEST_F(Paths, AfterADisposeTheCataloguesAreReadAgain) {
    // Makes sure the catalogue has been read before the new content is packed.
    EXPECT_TRUE(ResMgr::TryGetBundleName("ui/icons/sword"));
    folder.Put("source/BundleResources/UI/extra/e.txt", "e");
    Pack();
    // The new folder is in the package, but the catalogue in memory is older and does not know it
    // until DisposeAll drops it.
    EXPECT_FALSE(ResMgr::TryGetBundleName("ui/extra/e"));
    ResMgr::DisposeAll();
    EXPECT_EQ(ResMgr::TryGetBundleName("ui/extra/e"), "ui/extra");
}

}  // namespace
}  // namespace Korvane::Testing
