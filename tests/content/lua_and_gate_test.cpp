/*
 * Checks how Lua sources are found through ResMgr and how server addresses are chosen through
 * GateConfig. The Lua tests pass their path by reference, because the lookup writes back the key
 * it settled on. The Gate fixture writes a stage and a config into the package and clears
 * GateConfig's static state, so each rotation starts from a known place. GameVersion is covered
 * here too, since its content root depends on both that config and the platform.
 */
#include "content/update/game_version.h"
#include "content_fixture.h"
#include "engine/scene/prefs.h"

namespace Korvane::Testing {
namespace {

// Makes a missing file readable in a failed check and keeps it apart from a file that is merely
// empty.
std::string Text(const std::optional<Engine::Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

class LuaLookup : public Content {
protected:
    LuaLookup() { Pack(); }
};

TEST_F(LuaLookup, SourcesComeFromTheBundlesUnderTheirLowerOrVersionedKey) {
    // The path is input and output at once: it comes back in lower case, or with the version
    // folder in front when the source was found there.
    std::string path = "UI/Main.lua";
    EXPECT_EQ(Text(ResMgr::GetLuaFile(path)), "return 'bundled main'");
    EXPECT_EQ(path, "ui/main.lua");
    path = "ui/old.lua";
    EXPECT_EQ(Text(ResMgr::GetLuaFile(path)), "return 'versioned'");
    EXPECT_EQ(path, "v2/ui/old.lua");
    path = "common.lua";
    EXPECT_EQ(Text(ResMgr::GetLuaFile(path)), "return 'common'");
    EXPECT_EQ(ResMgr::luaBundleInfoCaches().size(), 3u);  // lgame/ui, lgame/v2, lgame/common, each opened once
    path = "ui/none.lua";
    EXPECT_FALSE(ResMgr::GetLuaFile(path));
    // Existence is asked without the .lua ending, unlike the source lookup.
    EXPECT_TRUE(ResMgr::LuaFileExist("ui/old"));
    EXPECT_FALSE(ResMgr::LuaFileExist("ui/none"));
}

TEST_F(LuaLookup, TheDevelopmentFolderWinsWhenTheFlagFileIsThere) {
    // The source starts with a UTF-8 byte order mark, which must be stripped before Lua sees it.
    // The second file holds just two of the mark's three bytes, so it is no mark and comes back
    // unchanged.
    folder.Put("data/LuaCode/v2/ui/main.lua", "\xEF\xBB\xBFreturn 'dev'");
    folder.Put("data/LuaCode/ui/short.lua", "\xEF\xBB");
    std::string path = "ui/main.lua";
    EXPECT_EQ(Text(ResMgr::GetLuaFile(path)), "return 'bundled main'") << "no flag file yet";
    // The flag file takes effect at the very next lookup.
    folder.Put("data/load_lua.txt", "");
    path = "ui/main.lua";
    EXPECT_EQ(Text(ResMgr::GetLuaFile(path)), "return 'dev'");
    // The file lies under v2, yet the path stays as asked, unlike a versioned key from the
    // bundles.
    EXPECT_EQ(path, "ui/main.lua");
    path = "ui/short.lua";
    EXPECT_EQ(Text(ResMgr::GetLuaFile(path)), "\xEF\xBB");
    EXPECT_FALSE(ResMgr::LuaFileExist("ui/short")) << "only the bundles answer for existence";
}

class Gate : public Content {
protected:
    // The members are pasted in as JSON text, so they must be valid without braces around them. A
    // test may call this more than once.
    void Configure(const std::string& stage, const std::string& members) {
        folder.Put("out/package/stage", stage);
        folder.Put("out/package/config.json",
                   "{\"" + stage + "\": {\"Gate\": \"https://gate.example\", " + members + "}}");
        // Drops the config read earlier and sets the rotation back to its start. Without this a
        // second call would go on with the old addresses and indexes.
        GateConfig::ins().reset();
        // Starts from "Develop" whatever was asked for, so another stage has to come from the
        // stage file in the package.
        GateConfig::Stage() = "Develop";
        GateConfig::backupGateIdx() = 0;
        GateConfig::backupCDNIdx() = 0;
        GateConfig::useBackup() = false;
        GateConfig::backupGate().clear();
        KResourceModule::InitResourcePath();
    }
};

// The main gate takes its turn between backups. Outside China the last backup is left out, so with
// two listed only the first alternates with the main gate.
TEST_F(Gate, ProductionRotatesTheGatesAndTheLastOneOnlyForChina) {
    Configure("Production", R"("BackupGates": ["a.example:443:x", "b.example:80:x"])");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        GateConfig::UseNextHost();
        seen.push_back(GateConfig::GateUrl());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"https://a.example:443", "https://gate.example", "https://a.example:443",
                                              "https://gate.example"}));
    // The rotation goes on from where it stood: the next backup is b, while a fresh start would
    // have given a.
    ContentPort().gateCountry() = "CN";
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        GateConfig::UseNextHost();
        seen.push_back(GateConfig::GateUrl());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"http://b.example:80", "https://gate.example", "https://a.example:443"}));
    GateConfig::CleanCountryInfo();
    EXPECT_EQ(ContentPort().gateCountry(), "");
}

TEST_F(Gate, TheContentServerRotatesAmongBackupsAndStaysWithoutAny) {
    Configure("Production",
              R"("Hotupdate": "http://cdn", "BackupHotupdates": ["http://c0", "http://c1", "http://c2"])");
    // The index moves before it is used, so the first turn lands on c1 and c0 comes only after
    // wrapping round. The main address is not part of the circle.
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        GateConfig::UseNextCDN();
        seen.push_back(GateConfig::HotUpdateUrl());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"http://c1", "http://c2", "http://c0", "http://c1"}));
    Configure("Production", R"("Hotupdate": "http://cdn")");
    GateConfig::UseNextCDN();
    EXPECT_EQ(GateConfig::HotUpdateUrl(), "http://cdn");
}

TEST_F(Gate, OtherStagesNeverRotateAndTheStageDecidesThePredicates) {
    // A backup gate is listed, so it is the stage that stops the gate from rotating and not a lack
    // of choices.
    Configure("PreRelease", R"("BackupGates": ["a.example:443:x"], "Hotupdate": "http://cdn")");
    GateConfig::UseNextHost();
    GateConfig::UseNextCDN();
    EXPECT_EQ(GateConfig::GateUrl(), "https://gate.example");
    EXPECT_EQ(GateConfig::HotUpdateUrl(), "http://cdn");
    EXPECT_TRUE(GateConfig::IsRelease());
    EXPECT_TRUE(GateConfig::CheckIsPreRelease());
    EXPECT_FALSE(GateConfig::IsProduction());
    EXPECT_EQ(GateConfig::GateHost(), "gate.example");
    // A backup needs exactly three parts between colons; two, one and four parts all give an empty
    // address.
    for (const char* bad : {"a.example:443", "a.example", "a:b:c:d"})
        EXPECT_EQ(GateConfig::ParseBackupGate(bad), "") << bad;
}

TEST_F(Gate, OnlyTheWindowsPlayerTakesTheWindowsContentRoot) {
    Configure("Develop", R"("Hotupdate": "http://cdn")");
    // The Windows address sits beside the stage sections, where Configure cannot put it, so the
    // file is written again and the cached config dropped.
    folder.Put("out/package/config.json",
               R"({"WindowsHotupdateUrl": "http://win", "Develop": {"Hotupdate": "http://cdn"}})");
    GateConfig::ins().reset();
    auto& device = Engine::Device::Info();
    // The editor has to be asked first: once IsWindows has said yes it keeps saying so.
    device.platform = Engine::RuntimePlatform::WindowsEditor;
    device.isEditor = true;
    EXPECT_FALSE(GameVersion::IsWindows());
    EXPECT_EQ(GameVersion::VersionHost(), "http://cdn");
    device.platform = Engine::RuntimePlatform::WindowsPlayer;
    device.isEditor = false;
    // The Windows root gets the stage name in lower case added to it.
    EXPECT_EQ(GameVersion::VersionHost(), "http://win/develop");
    device.platform = Engine::RuntimePlatform::Android;
    EXPECT_TRUE(GameVersion::IsWindows()) << "latched for the process";
}

TEST_F(Gate, TheCountryIsAskedOnceAndKept) {
    // Clears a country left in the preferences, so the answer below can come only from SetCountry.
    Engine::PlayerPrefs::DeleteKey(GateConfig::countryKey);
    GateConfig::SetCountry("DE");
    EXPECT_EQ(GateConfig::GetCountry(), "DE");
    Engine::PlayerPrefs::DeleteKey(GateConfig::countryKey);
}

}  // namespace
}  // namespace Korvane::Testing
