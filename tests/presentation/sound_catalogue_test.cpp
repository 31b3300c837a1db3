/*
 * Checks what the sound loader makes of an exported info text, of platform settings and of bank
 * loads, and beside it the path rules and the item pool. The loader tests first write source files
 * into a folder, then pack them, then ask the loader, and that order must hold. Bad input shows up
 * as false or null plus a logged text, so most failure cases check both. The path and pool tests
 * need no fixture, but the path test changes the shared device data and has to put it back.
 */
#include "engine/audio/sound_settings.h"
#include "presentation/sound/audio_pool.h"
#include "presentation/sound/wwise_loader.h"
#include "sound_fixture.h"

namespace Korvane::Testing {
namespace {

/// An info text as the authoring side exports it, with the faults the reader must pass over.
constexpr const char* kInfo = R"({"SoundBanksInfo": {"SoundBanks": [
  {"ShortName": "Init",
   "SwitchGroups": [
     {"Id": "11", "Name": "scene", "Switches": [{"Id": "12", "Name": "main"}, {"Id": "13", "Name": "main"},
                                                {"Id": "14", "Name": ""}, {"Id": "0", "Name": "none"},
                                                {"Id": "x5", "Name": "broken"}]},
     {"Id": "15", "Name": "bare"},
     {"Id": "0", "Name": "zero"}],
   "StateGroups": [
     {"Id": "21", "Name": "weather", "States": [{"Id": "22", "Name": "rain"}]},
     {"Id": "23", "Name": "empty", "States": []},
     {"Id": "24", "Name": "absent"}],
   "GameParameters": [{"Id": 31, "Name": "musicVolume"}, {"Id": "32", "Name": ""}]},
  {"ShortName": "first",
   "IncludedEvents": [
     {"Id": "41", "Name": "shared", "DurationType": "OneShot", "DurationMin": "0.25", "DurationMax": "1.5"},
     {"Id": "42", "Name": "loop", "DurationType": "Infinite"},
     {"Id": "43", "Name": "oneshot", "DurationType": "oneshot", "DurationMin": "1", "DurationMax": "1"},
     {"Id": "0", "Name": "zero"},
     {"Id": "44", "Name": ""},
     {"Id": "4294967296", "Name": "too_big"},
     {"Id": "45", "Name": "bad_length", "DurationType": "OneShot", "DurationMin": "1,5", "DurationMax": "2"}]},
  {"ShortName": "second",
   "IncludedEvents": [{"Id": "51", "Name": "shared"}, {"Id": 52, "Name": "own"}]}
]}})";

// The test framework builds a new fixture object for each test, so the loader starts with an empty
// catalogue and an empty book of banks.
class SoundCatalogue : public SoundTest {
protected:
    // The text is put after PutSource, so nothing that call writes can replace it, and before
    // Pack, so that the packed content holds it.
    void PackInfo(const std::string& text) {
        PutSource(false);
        folder.Put("source/BundleResources/WwiseBundles/Infos/SoundbanksInfo.json", text);
        Pack();
    }
    WwiseLoader loader;
};

TEST_F(SoundCatalogue, ReadsTheInfoWhereTheFirstItemOfANameWins) {
    PackInfo(kInfo);
    ASSERT_TRUE(loader.LoadSoundbanksInfo("Android"));
    // Both banks list "shared", with id 41 in first and 51 in second. The entry met first in the
    // text stays, and the later one does not overwrite it.
    const Sound_Event* shared = loader.GetEvent("shared");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->BankName, "first");
    EXPECT_EQ(shared->Id, 41u);
    EXPECT_EQ(shared->DurationType, SOUND_DURATION_TYPE::SDT_OneShot);
    EXPECT_EQ(shared->DurationMin, 0.25f);
    EXPECT_EQ(shared->DurationMax, 1.5f);
    for (const char* infinite : {"loop", "oneshot"}) {  // the duration type is matched exactly
        ASSERT_TRUE(loader.GetEvent(infinite)) << infinite;
        EXPECT_EQ(loader.GetEvent(infinite)->DurationType, SOUND_DURATION_TYPE::SDT_Infinite);
        // The event "oneshot" carries lengths of 1 in the text, yet they come out as -1: the
        // lengths count only beside the exact type OneShot.
        EXPECT_EQ(loader.GetEvent(infinite)->DurationMin, -1);
        EXPECT_EQ(loader.GetEvent(infinite)->DurationMax, -1);
    }
    ASSERT_TRUE(loader.GetEvent("own"));
    EXPECT_EQ(loader.GetEvent("own")->Id, 52u);  // an id written as a number
    // Each name fails for its own reason: an id of 0, an empty name, an id of 4294967296, which is
    // one past the largest 32-bit value and would wrap to 0, and a length of "1,5". The last shows
    // that one unreadable length drops the whole event, though its id of 45 is good.
    for (const char* skipped : {"zero", "", "too_big", "bad_length"})
        EXPECT_FALSE(loader.GetEvent(skipped)) << skipped;
    // Unreadable numbers are logged with the entry and skipped.
    EXPECT_TRUE(log.Has({"\"Id\"", "too_big", "first", "4294967296"}));
    EXPECT_TRUE(log.Has({"\"DurationMin\"", "bad_length", "1,5"}));
    // An unreadable id inside a group costs only that one value; the group "scene" around it is
    // still found below.
    EXPECT_TRUE(log.Has({"\"Id\"", "broken", "x5"}));

    const Sound_Switch* scene = loader.GetSwitchGroup("scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->BankName, "Init");
    EXPECT_EQ(scene->GetSwitchId("main"), 12u);
    // GetSwitchId answers 0 for a name it does not hold, so a result of 0 does not tell an absent
    // value from "none", whose id really is 0.
    EXPECT_EQ(scene->GetSwitchId(""), 0u);
    // Five switches are written: the second "main", the empty name and "broken" fall out, which
    // leaves two. Unlike an event or a group, a value inside a group may have the id 0.
    EXPECT_EQ(scene->Values().size(), 2u);  // main, and none with its id of 0
    ASSERT_TRUE(loader.GetSwitchGroup("bare"));
    EXPECT_EQ(loader.GetSwitchGroup("bare")->GetSwitchId("main"), 0u);
    EXPECT_FALSE(loader.GetSwitchGroup("zero"));
    ASSERT_TRUE(loader.GetStateGroup("weather"));
    EXPECT_EQ(loader.GetStateGroup("weather")->GetSwitchId("rain"), 22u);
    // A state group with no states is dropped, whether its list is empty or absent, while the
    // switch group "bare" above is kept without any switches.
    EXPECT_FALSE(loader.GetStateGroup("empty"));
    EXPECT_FALSE(loader.GetStateGroup("absent"));
    ASSERT_TRUE(loader.GetGameParameter("musicVolume"));
    EXPECT_EQ(loader.GetGameParameter("musicVolume")->Id, 31u);
    EXPECT_FALSE(loader.GetGameParameter(""));

    // Clearing empties the lookups by name, so the names are asked for again; the pointers fetched
    // earlier are not used past this point.
    loader.ClearBanks();
    EXPECT_FALSE(loader.GetEvent("shared"));
    EXPECT_FALSE(loader.GetSwitchGroup("scene"));
}

TEST_F(SoundCatalogue, AnInfoThatIsEmptyOrNotJsonLogsTheErrorAndGivesFalse) {
    // One text has nothing in it and the other breaks off after a key; both must end in the same
    // logged error.
    for (const char* text : {"", "{\"SoundBanksInfo\": "}) {
        PackInfo(text);
        EXPECT_FALSE(loader.LoadSoundbanksInfo(std::nullopt)) << text;
        EXPECT_TRUE(log.Has({"[wwise] Load SoundBankInfo.json error :WwiseBundles/Infos/SoundbanksInfo"})) << text;
        // The resources and bundles of this round are dropped so that the next round reads its own
        // text and not one still loaded. The errors are cleared too, or the first round's message
        // would satisfy the second round's check.
        ResMgr::DisposeAll();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        log.errors.clear();
    }
    EXPECT_FALSE(loader.GetEvent("shared"));
}

TEST_F(SoundCatalogue, TheSettingsOfThePlatformJoinTheCommonOnes) {
    PutSource(false);
    Pack();
    // No platform and a platform without settings of its own, here Linux, both succeed with the
    // common settings alone and add no name to the list.
    const struct {
        std::optional<std::string> platform;
        std::vector<std::string> names;
    } cases[] = {{std::nullopt, {}}, {"Android", {"Android"}}, {"Linux", {}}};
    for (const auto& c : cases) {
        auto settings = loader.LoadSettings(c.platform);
        ASSERT_TRUE(settings) << c.platform.value_or("none");
        EXPECT_EQ(settings->platformNames, c.names) << c.platform.value_or("none");
        EXPECT_EQ(settings->platformSettings.size(), c.names.size());
    }
    // This must come before the iOS load, which logs an error on purpose.
    EXPECT_TRUE(log.errors.empty());
    // A known platform whose settings are missing fails the whole load.
    EXPECT_FALSE(loader.LoadSettings("iOS"));
    EXPECT_TRUE(log.Has({"[wwise] Wwise iOSSettings load error."}));
}

TEST_F(SoundCatalogue, WithoutTheCommonSettingsTheServiceDoesNotStart) {
    // An unrelated file gives Pack something to work on while the settings stay absent.
    folder.Put("source/BundleResources/other/readme.txt", "no settings here");
    Pack();
    EXPECT_FALSE(loader.LoadSettings("Android"));
    EXPECT_TRUE(log.Has({"[wwise] Wwise defaultSettings load error."}));
    WwiseManager& service = *WwiseManager::Instance();
    auto* root = Engine::SceneObject::Create("Audio");
    service.Init(root->GetTransform());
    // The failed start leaves both flags unset, so a caller can tell from Initialized that there
    // is no sound.
    EXPECT_FALSE(service.Initialized());
    EXPECT_FALSE(service.InitOnceFlag());
}

TEST_F(SoundCatalogue, KeepsTheBookOfLoadedBanks) {
    PutSource();
    Pack();
    // The search path is set before the first load, since the banks are looked up through it.
    loader.SetSearchPath("Android");
    loader.LoadInitBank();
    EXPECT_TRUE(loader.IsBankLoaded("Init"));
    // The Init bank counts as loaded but is left out of the list, which names only the banks
    // loaded through LoadBank, in the order of loading.
    EXPECT_TRUE(loader.GetBankList().empty());
    ASSERT_TRUE(loader.LoadBank("ui"));
    ASSERT_TRUE(loader.LoadBank("music"));
    EXPECT_EQ(loader.GetBankList(), (std::vector<std::string>{"ui", "music"}));
    // A bank in the book is not asked of the engine again.
    Sound().UnloadBank("ui");
    // The bank was unloaded in the engine behind the loader's back. The loader still answers true
    // from its book and the engine stays without the bank, so banks have to be unloaded through
    // the loader.
    EXPECT_TRUE(loader.LoadBank("ui"));
    EXPECT_FALSE(Sound().IsBankLoaded("ui"));
    loader.UnloadBank("ui");
    EXPECT_FALSE(loader.IsBankLoaded("ui"));
    loader.UnloadBank("ui");  // not loaded: nothing
    ASSERT_TRUE(loader.LoadBank("ui"));
    // A bank that is loaded again goes to the end of the list: "ui", "music" has become "music",
    // "ui".
    EXPECT_EQ(loader.GetBankList(), (std::vector<std::string>{"music", "ui"}));
    // A failed load leaves the book unchanged and names the bank.
    EXPECT_FALSE(loader.LoadBank("absent"));
    EXPECT_TRUE(log.Has({"[wwise] load soundbank error: absent FileNotFound"}));
    EXPECT_EQ(loader.GetBankList().size(), 2u);
    EXPECT_FALSE(loader.LoadSound(""));
    EXPECT_TRUE(log.Has({"[wwise] eventName不能为null"}));
}

TEST(SoundPaths, BuildTheFoldersOfBanksAndInfos) {
    auto& device = Engine::Device::Info();
    // This is a copy, taken to restore the shared device data at the end. The checks in between
    // are EXPECT and not ASSERT, because a failed ASSERT would leave the function before the
    // restore.
    const Engine::DeviceInfo saved = device;
    // One root ends in a slash and the other does not; the expected paths have exactly one slash
    // after either.
    device.packagePath = "/pkg/";
    device.persistentDataPath = "/data";
    // The paths are built while this table is filled, so the device roots must be set before it.
    const struct {
        std::string built, expected;
    } cases[] = {
        {WwiseDefine::GetWwiseSettingPath("A"), "WwiseBundles/Settings/A"},
        {WwiseDefine::GetWwiseSettingPath(), "WwiseBundles/Settings"},
        {WwiseDefine::GetDefaultSoundBanksWorkPath("Android"),
         "Assets/Wwise/WwiseResources/Android/SoundBanks/Default"},
        {WwiseDefine::GetDynamicSoundBanksWorkPath("Android"),
         "Assets/Wwise/WwiseResources/Android/SoundBanks/Dynamic"},
        {WwiseDefine::GetDefaultSoundBanksReleasePath("Android"), "/pkg/Bundles/Android/SoundBanks/Android"},
        {WwiseDefine::GetDynamicSoundBanksReleasePath("Android"), "/pkg/Bundles/Android/dynamicres/soundbanks/android"},
        {WwiseDefine::GetDefaultSoundBanksDocPath("iOS"), "/data/Bundles/iOS/SoundBanks/iOS"},
        {WwiseDefine::GetDynamicSoundBanksDocPath("iOS"), "/data/Bundles/iOS/dynamicres/soundbanks/ios"},
        {WwiseDefine::GetDynamicSoundBanksPath("Android"), "soundbanks/android"},
        {WwiseDefine::GetSoundBanksInfoWorkPath("Android"), "Assets/Wwise/WwiseResources/Android/Infos"},
        {WwiseDefine::GetSoundBanksInfoWorkPath(), "WwiseBundles/Infos"},
        {WwiseDefine::GetSoundBanksInfoBuildPath(), "Assets/BundleResources/WwiseBundles/Infos"},
        {WwiseLoader::GetSoundbanksInfoPath(), "WwiseBundles/Infos/SoundbanksInfo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, c.expected);
    device = saved;

    // The kinds are independent of each other: "battle.bnk" is a bank but not a base one, and
    // "Initial/x.txt" is base without being a bank, so the base check does not depend on the
    // extension. Base and extra are exact opposites.
    const struct {
        const char* name;
        bool base, bank, stream, info;
    } files[] = {
        {"Init.bnk", true, true, false, false},
        {"pre_login.bnk", true, true, false, false},
        {"1234.wem", true, false, true, false},
        {"battle.bnk", false, true, false, false},
        {"SoundbanksInfo.json", false, false, false, true},
        {"Initial/x.txt", true, false, false, false},
    };
    for (const auto& f : files) {
        EXPECT_EQ(WwiseDefine::IsBaseBanks(f.name), f.base) << f.name;
        EXPECT_EQ(WwiseDefine::IsExtraBanks(f.name), !f.base) << f.name;
        EXPECT_EQ(WwiseDefine::IsSoundBankFile(f.name), f.bank) << f.name;
        EXPECT_EQ(WwiseDefine::IsSoundBankStreamFile(f.name), f.stream) << f.name;
        EXPECT_EQ(WwiseDefine::IsSoundBanksInfoFile(f.name), f.info) << f.name;
    }
}

TEST(AudioPool, HandsOutTheOldestAndKeepsOneMoreThanItsMaximum) {
    int made = 0;
    std::vector<int> destroyed;
    // The arguments are the maker, the destroyer and the maximum. An empty pool calls the maker,
    // so the first item is 1.
    AudioPool<int> pool([&] { return ++made; }, [&](int item) { destroyed.push_back(item); }, 2);
    EXPECT_EQ(pool.GetObject(), 1);
    for (int item : {10, 11, 12, 13})
        pool.PutObject(item);
    // With a maximum of 2 the pool still takes 10, 11 and 12, and only 13 goes to the destroyer.
    // Items come out in the order they went in, so 10 is next.
    EXPECT_EQ(pool.Count(), 3u);
    EXPECT_EQ(destroyed, std::vector<int>{13});
    EXPECT_EQ(pool.GetObject(), 10);
    // A missing maker or destroyer is refused by the constructor, not at the first use.
    EXPECT_THROW(AudioPool<int>(
                     nullptr, [](int) {}, 1),
                 Engine::ArgumentError);
    EXPECT_THROW(AudioPool<int>([] { return 0; }, nullptr, 1), Engine::ArgumentError);
}

}  // namespace
}  // namespace Korvane::Testing
